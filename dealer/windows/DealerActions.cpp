#include "dealer/windows/DealerActions.h"

#include <stdexcept>

#include <QScreen>

#include "dealer/windows/ViewHands.h"
#include "ui/MessageBox.h"

namespace tarvo {

void openViewHands(AppContext& context, QWidget* parent, std::int32_t event) {
    ViewHands* window = nullptr;
    try {
        window = new ViewHands(context, event, parent);
    } catch (const std::runtime_error& e) {
        ui::MessageBox::show(parent, "View & Deal Hands", e.what());
        return;
    }
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The table is read from across the room: open large, within the screen (a remembered
    // placement still wins when the window is shown).
    if (const QScreen* screen = window->screen()) {
        const QRect room = screen->availableGeometry();
        window->resize(window->size().expandedTo(QSize(1200, 940)).boundedTo(room.size()));
    }
    window->show();
}

}  // namespace tarvo
