/*
 * Checks a deal set's board fingerprints against each other and against the stored deal history,
 * then turns the findings into warnings and a refusal. checkRepeats builds the report and refuse
 * decides from it. screenBeforeDealing runs both for an event, then records the set in the history
 * when it is not there yet.
 */
#include "hands/RepeatCheck.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "data/DayNumber.h"
#include "data/Store.h"
#include "hands/DealFingerprint.h"

namespace tarvo {

namespace {
// Uses the event's own date when it has one, else the day the set was recorded; when both are 0
// the text is empty.
std::string dateOf(const DealSetRecord& set) {
    const std::int32_t day = set.eventDate != 0 ? set.eventDate : set.recorded;
    return day != 0 ? " on " + DayNumber::format(day) : std::string();
}

constexpr std::size_t kWarningsShown = 12;
}  // namespace

// Lists every duplicate within the set first. Earlier deals are cut at twelve, so fifteen of them
// give twelve lines and "... and 3 more.".
std::vector<std::string> RepeatReport::warnings() const {
    std::vector<std::string> lines = twice;
    for (std::size_t i = 0; i < earlier.size(); ++i) {
        if (i == kWarningsShown) {
            lines.push_back("... and " + std::to_string(earlier.size() - i) + " more.");
            break;
        }
        const EarlierDeal& deal = earlier[i];
        lines.push_back("Board " + std::to_string(boardsOfEarlier[i]) +
                        " was played before as board " + std::to_string(deal.board) + " of \"" +
                        deal.set.eventName + "\" (event " + std::to_string(deal.set.event) +
                        ")" + dateOf(deal.set) + ".");
    }
    return lines;
}

// Joins the lines with "|", which separates lines in the error text. A deal held twice in the set
// refuses it whatever allowRepeat says. Repeats of earlier sets refuse only when one set supplies
// at least three boards, so two boards from each of two sets pass.
Status RepeatReport::refuse(bool allowRepeat) const {
    std::string text;
    for (const std::string& line : warnings())
        text += (text.empty() ? "" : "|") + line;
    if (!twice.empty())
        return FileError{FileErrorKind::InvalidValue, std::string(kTwiceTitle),
                         text + "|A set must not hold the same deal twice."};
    if (mostFromOneSet >= kRefusedRepeats && !allowRepeat)
        return FileError{FileErrorKind::InvalidValue, std::string(kRepeatedTitle),
                         text + "|" + std::to_string(mostFromOneSet) +
                             " boards of one earlier set come again: the set is refused unless "
                             "the director confirms it (command line: --allow-repeat)."};
    return success();
}

RepeatReport checkRepeats(Store& store, const std::vector<BoardPrint>& boards,
                          std::int64_t except) {
    RepeatReport report;
    // Maps each fingerprint to the first board that holds it. A later board with the same print is
    // reported and kept out of the lookup, so each print is looked up once.
    std::unordered_map<std::string, std::int32_t> seen;
    std::vector<std::string> prints;
    prints.reserve(boards.size());
    for (const BoardPrint& board : boards) {
        auto [at, fresh] = seen.emplace(board.fingerprint, board.board);
        if (!fresh) {
            report.twice.push_back("Boards " + std::to_string(at->second) + " and " +
                                   std::to_string(board.board) + " hold the same deal.");
            continue;
        }
        prints.push_back(board.fingerprint);
    }
    report.earlier = store.dealHistory().find(prints, except);
    // A set already in the history was played before only by the sets recorded ahead of it;
    // a later copy of it (its own export imported again) is not an earlier deal.
    if (except != 0)
        std::erase_if(report.earlier,
                      [except](const EarlierDeal& deal) { return deal.set.id > except; });
    std::map<std::int64_t, int> perSet;
    for (const EarlierDeal& deal : report.earlier) {
        // Maps each found fingerprint back to this set's board. perSet counts boards per earlier
        // set: boards from sets 4, 4 and 9 give a maximum of 2.
        report.boardsOfEarlier.push_back(seen.at(deal.fingerprint));
        report.mostFromOneSet = std::max(report.mostFromOneSet, ++perSet[deal.set.id]);
    }
    return report;
}

Result<RepeatReport> screenBeforeDealing(Store& store, const Event& event, bool allowRepeat,
                                         std::int32_t today) {
    const auto boards = DealFingerprint::ofBoards(store.hands().ofEvent(event.event));
    const auto latest = store.dealHistory().latestOf(event.event);
    // The set counts as already recorded when the event's latest history entry has the same name
    // and exactly the same board prints. It is then checked only against the sets recorded before
    // it and is not recorded again.
    const bool known = latest && latest->eventName == event.name &&
                       store.dealHistory().boardsOf(latest->id) == boards;
    RepeatReport report = checkRepeats(store, boards, known ? latest->id : 0);
    if (auto refused = report.refuse(allowRepeat); !refused)
        return refused.error();
    // Recording happens only after the refusal check passes, so a refused set leaves the history
    // unchanged.
    if (!known && !boards.empty()) {
        const DealSetRecord set{0, event.event, event.name, event.date, "dealt", today};
        if (auto recorded = store.dealHistory().record(set, boards); !recorded)
            return recorded.error();
    }
    return report;
}

}  // namespace tarvo
