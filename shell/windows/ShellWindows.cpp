#include "shell/windows/ShellWindows.h"

#include <stdexcept>

#include <QPointer>
#include <utility>

#include "shell/AppContext.h"
#include "shell/PrepareEvent.h"
#include "shell/windows/BrowseCategories.h"
#include "shell/windows/BrowseEvents.h"
#include "shell/windows/ChooseFileName.h"
#include "shell/windows/ImportBRI.h"
#include "shell/windows/SelectCategory.h"
#include "ui/MessageBox.h"
#include "ui/UpdateForm.h"

namespace tarvo {

namespace {
void cannotOpen(QWidget* parent, const std::exception& e) {
    ui::MessageBox::show(parent, "File Access Error", e.what(), ui::Message::Icon::Critical);
}
}  // namespace

Result<PreparedEvent> prepareAsking(AppContext& context, std::int32_t event, QWidget* parent) {
    auto previous = std::exchange(
        context.confirmRedeal, [parent](const std::string& title, const std::string& text) {
            return ui::MessageBox::show(parent, title, text, ui::Message::Icon::Question,
                                        "&Yes|&No", 2) == 1;
        });
    auto prepared = PrepareEvent(context, event);
    context.confirmRedeal = std::move(previous);
    return prepared;
}

QWidget* openBrowseEvents(AppContext& context, EventActions actions, ui::DatePicker* picker,
                          QWidget* parent) {
    try {
        return new BrowseEvents(context, std::move(actions), picker, parent);
    } catch (const std::exception& e) {
        cannotOpen(parent, e);
        return nullptr;
    }
}

QWidget* openBrowseCategories(AppContext& context, QWidget* parent) {
    try {
        return new BrowseCategories(context, parent);
    } catch (const std::exception& e) {
        cannotOpen(parent, e);
        return nullptr;
    }
}

void openImport(AppContext& context, QWidget* parent) {
    // On the heap and watched, as every window that runs its own loop.
    QPointer<ImportBRI> window = new ImportBRI(context, parent);
    window->run();
    delete window.data();
}

void openExport(AppContext& context, std::int32_t event, QWidget* parent) {
    auto prepared = prepareAsking(context, event, parent);
    if (!prepared) {
        ui::showStoreError(parent, prepared.error());
        return;
    }
    try {
        QPointer<ChooseFileName> window = new ChooseFileName(context, event, parent);
        window->run();
        delete window.data();
    } catch (const std::exception& e) {
        cannotOpen(parent, e);
    }
}

std::optional<Category> openSelectCategory(AppContext& context, std::int32_t start,
                                           QWidget* parent) {
    auto opened = context.openStore();
    if (!opened) {
        ui::showStoreError(parent, opened.error());
        return std::nullopt;
    }
    auto picked = SelectCategory::pick(*opened.value(), start, parent);
    context.releaseStore();
    return picked;
}

}  // namespace tarvo
