#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/Event.h"

namespace tarvo {

// What an event record must be, for the event form and the command line alike.
class EventRules {
  public:
    static constexpr std::int32_t kDefaultBoards = 24;
    static constexpr std::int32_t kMaxBoards = 999;  // board numbers have three digits
    static constexpr std::size_t kNameWidth = 50;
    static constexpr std::size_t kTextWidth = 50;  // description and sponsor
    static constexpr const char* kNameRequired = "You MUST enter an Unique Event Name";

    // A new event: 24 boards, dated today.
    static Event newEvent(std::int32_t today);

    // The event's name has been entered: while its file name is blank, it is derived from the
    // name; a file name once given is never changed by a rename.
    static void nameAccepted(Event& event);

    // Why the event cannot be stored as it is (blank name, a field too long, a board count
    // outside 1..999, no category), or nullopt.
    static std::optional<std::string> problem(const Event& event);
};

}  // namespace tarvo
