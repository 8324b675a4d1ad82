#pragma once

#include <cstdint>
#include <optional>

#include "data/Event.h"
#include "data/Hand.h"
#include "data/Result.h"

namespace tarvo {

class AppContext;
class RandomSource;

struct PreparedEvent {
    Event event;
    std::int64_t handCount = 0;  // boards on file once prepared
    bool generated = false;      // the deals were made just now
    std::optional<Hand> firstBoard;
};

// Readies an event for any action on it: reloads it, sets the context's current event and the
// report and display values from it and the Config record, generates its deals when it has
// none, and loads board 1. Generation draws from `random`, or, when none is given, derives the
// deals from a fresh set key (KeyedHandGenerator).
Result<PreparedEvent> PrepareEvent(AppContext& context, std::int32_t event,
                                   RandomSource* random = nullptr);

}  // namespace tarvo
