#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/Hand.h"
#include "data/Result.h"

namespace tarvo {

class Database;
class ChangeNotifier;

// The `Hand` file, keyed by HAN:K_Event (event, board number; the board number auto-numbered
// within the event).
class HandTable {
  public:
    HandTable(Database& db, ChangeNotifier& notifier) : db_(db), notifier_(notifier) {}

    std::optional<Hand> fetch(std::int32_t event, std::int32_t number) const;
    // Key-order navigation within one event: the first record after / before the given board.
    std::optional<Hand> next(std::int32_t event, std::int32_t number) const;
    std::optional<Hand> previous(std::int32_t event, std::int32_t number) const;
    std::optional<Hand> first(std::int32_t event) const;
    std::optional<Hand> last(std::int32_t event) const;
    std::vector<Hand> ofEvent(std::int32_t event) const;  // board order
    std::int64_t countOfEvent(std::int32_t event) const;
    std::int64_t count() const;

    // Inserts one board; a board number of 0 is given by auto-numbering within the event.
    Result<Hand> insert(Hand hand);
    // Inserts every board in one transaction: all of them or none.
    Status insertAll(const std::vector<Hand>& hands);
    Status update(const Hand& hand);
    Status removeOfEvent(std::int32_t event);  // its lost-board marks go with it

    // Boards of the event whose deals a repair of the file could not read back (marked by
    // FileMaintenance::fix), in board order. An event with lost boards must not be dealt
    // afresh without the operator's consent. Board 0 (kUnknownBoards) stands for boards the
    // event may have had when the repair could not tell which.
    std::vector<std::int32_t> lostBoards(std::int32_t event) const;
    static constexpr std::int32_t kUnknownBoards = 0;
    // Forgets the event's lost-board marks (once the operator chose to deal it afresh).
    Status clearLostBoards(std::int32_t event);

  private:
    Database& db_;
    ChangeNotifier& notifier_;
};

}  // namespace tarvo
