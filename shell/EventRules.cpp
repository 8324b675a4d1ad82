#include "shell/EventRules.h"

#include "data/FileNameRule.h"

namespace tarvo {

Event EventRules::newEvent(std::int32_t today) {
    Event event;
    event.boards = kDefaultBoards;
    event.date = today;
    return event;
}

void EventRules::nameAccepted(Event& event) {
    if (event.fileName.find_first_not_of(' ') == std::string::npos)
        event.fileName = deriveFileName(event.name);
}

std::optional<std::string> EventRules::problem(const Event& event) {
    if (event.name.find_first_not_of(' ') == std::string::npos)
        return std::string(kNameRequired) + ".";
    if (event.name.size() > kNameWidth)
        return "The event name can hold at most 50 characters.";
    if (event.category <= 0)
        return "Required. Select a category for this event.";
    if (event.boards < 1 || event.boards > kMaxBoards)
        return "An event has 1 to 999 boards (board numbers have three digits).";
    if (event.description.size() > kTextWidth)
        return "The description can hold at most 50 characters.";
    if (event.sponsor.size() > kTextWidth)
        return "The sponsor line can hold at most 50 characters.";
    return std::nullopt;
}

}  // namespace tarvo
