#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

#include "dealer/DealerEffect.h"

namespace tarvo {

using DealerClock = std::chrono::steady_clock;
using DealerTime = DealerClock::time_point;

// An exchange with the dealing machine, written without I/O: a driver feeds it what happened
// (bytes from the machine, the operator's answers, stop requests, the passing of time) and acts
// on the effects it returns. It never waits; deadline() tells the driver when to call tick().
class MachineConversation {
  public:
    virtual ~MachineConversation() = default;

    virtual DealerEffects portOpened(bool ok, DealerTime now) = 0;
    virtual DealerEffects bytesReceived(std::span<const std::uint8_t> bytes, DealerTime now) = 0;
    virtual DealerEffects answered(int button, DealerTime now) = 0;
    // The operator asked to stop (Esc, or the command line's interrupt).
    virtual DealerEffects stopRequested(DealerTime now) = 0;
    // The port reported a hang-up or an error: no byte will come any more.
    virtual DealerEffects lineLost(DealerTime now) = 0;
    virtual DealerEffects tick(DealerTime now) = 0;
    // A command could not be written in its time limit (the line is held or gone). The driver
    // skips the rest of the effects it was acting on.
    virtual DealerEffects writeFailed(DealerTime /*now*/) { return {}; }

    virtual std::optional<DealerTime> deadline() const = 0;
    // True while the exchange goes on; the driver stops when it turns false.
    virtual bool busy() const = 0;
};

}  // namespace tarvo
