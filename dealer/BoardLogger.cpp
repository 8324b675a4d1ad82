/*
 * Builds one deal-log entry when a board ends and appends it. The entry holds the time, the event,
 * the board, its fingerprint, the final counters and the outcome. A failed write is kept in
 * failure_ and is not thrown, so dealing carries on.
 */
#include "dealer/BoardLogger.h"

#include "dealer/DealingWindowState.h"
#include "hands/DealFingerprint.h"

namespace tarvo {

void BoardLogger::boardEnded(const Hand& board, const DealingWindowState& window, bool stopped) {
    DealLogEntry entry;
    entry.time = DealLog::now();
    entry.event = event_.event;
    entry.eventName = event_.name;
    entry.board = board.number;
    // A deal that has no fingerprint is still logged, with a fixed marker text in its place.
    entry.fingerprint = DealFingerprint::of(board).value_or("no readable deal");
    entry.counters = "N" + std::to_string(window.counter(Seat::North)) + " E" +
                     std::to_string(window.counter(Seat::East)) + " S" +
                     std::to_string(window.counter(Seat::South)) + " W" +
                     std::to_string(window.counter(Seat::West));
    // A board the window did not mark failed counts as dealt. A failed board is "stopped" only
    // when the caller says so, and "failed" otherwise.
    entry.outcome = !window.failed ? "dealt" : stopped ? "stopped" : "failed";
    entry.machine = machine_;
    // Only the latest failure is kept, and a later successful write does not clear it.
    if (auto written = log_.append(entry); !written)
        failure_ = written.error();
}

}  // namespace tarvo
