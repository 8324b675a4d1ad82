#include "dealer/windows/RepeatScreen.h"

#include "data/DayNumber.h"
#include "data/Store.h"
#include "hands/RepeatCheck.h"
#include "ui/MessageBox.h"
#include "ui/UpdateForm.h"

namespace tarvo {

namespace {
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "|") + line;
    return text;
}
}  // namespace

bool screenRepeatsAsking(Store& store, std::int32_t event, QWidget* parent) {
    const std::optional<Event> stored = store.events().fetch(event);
    if (!stored) {
        ui::MessageBox::show(parent, "View & Deal Hands",
                             "Event " + std::to_string(event) + " is no longer stored.",
                             ui::Message::Icon::Critical);
        return false;
    }
    auto screened = screenBeforeDealing(store, *stored, false, DayNumber::today());
    if (!screened && screened.error().title == RepeatReport::kRepeatedTitle) {
        const int answer = ui::MessageBox::show(
            parent, screened.error().title, screened.error().text + "||Deal the set all the same?",
            ui::Message::Icon::Warning, "&Yes|&No", 2);
        if (answer != 1)
            return false;
        screened = screenBeforeDealing(store, *stored, true, DayNumber::today());
        if (screened)
            return true;  // the director has seen every repeat
    }
    if (!screened) {
        ui::showStoreError(parent, screened.error());
        return false;
    }
    if (!screened.value().clean())
        ui::MessageBox::show(parent, "Played Before", joined(screened.value().warnings()),
                             ui::Message::Icon::Warning);
    return true;
}

}  // namespace tarvo
