#include "dealer/windows/DealerActions.h"

#include <stdexcept>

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
    window->show();
}

}  // namespace tarvo
