/*
 * Checks a deal file against a seal and a key, and writes each problem it finds as a sentence in
 * SetCheck. verifySet stops at once on a commitment mismatch or an empty file. Otherwise it notes
 * any disagreement over the algorithm, the key or the public value, compares the file's board
 * range with the sealed range, and derives each sealed board with KeyedDeals to compare it seat by
 * seat. The helpers above it only build the wording.
 */
#include "hands/SetVerifier.h"

#include <map>

#include "hands/BoardConditions.h"
#include "hands/DealFingerprint.h"
#include "hands/KeyedDeals.h"

namespace tarvo {

namespace {
// At most this many differing cards are named for one board.
constexpr std::size_t kCardsNamed = 3;

std::string rangeText(int first, int last) {
    // (5, 5) gives "board 5"; (1, 16) gives "boards 1-16".
    return first == last ? "board " + std::to_string(first)
                         : "boards " + std::to_string(first) + "-" + std::to_string(last);
}

bool sameSeats(const Deal& a, const Deal& b) {
    for (int number = 1; number <= Card::kCount; ++number) {
        const Card card = *Card::fromNumber(number);
        if (a.holder(card) != b.holder(card))
            return false;
    }
    return true;
}

// "board 7 differs: the ace of spades is East's in the deal file, North's by the key, ..."
std::string boardDifference(int board, const Deal& file, const Deal& derived) {
    std::string text = "Board " + std::to_string(board) + " differs from the key's deal:";
    std::size_t named = 0;
    std::size_t differing = 0;
    // Cards are walked from the highest number down. Every difference is counted, but only the
    // first kCardsNamed are named, and the total is added when there are more.
    for (int number = Card::kCount; number >= 1; --number) {
        const Card card = *Card::fromNumber(number);
        if (file.holder(card) == derived.holder(card))
            continue;
        if (++differing > kCardsNamed)
            continue;
        text += std::string(named++ ? "," : "") + " the " + card.name() + " is " +
                std::string(seatName(file.holder(card))) + "'s in the deal file, " +
                std::string(seatName(derived.holder(card))) + "'s by the key";
    }
    if (differing > kCardsNamed)
        text += " (" + std::to_string(differing) + " cards in all)";
    if (DealFingerprint::of(file) == DealFingerprint::of(derived))
        text += "; the same four hands in other seats";
    return text + ".";
}
}  // namespace

SetCheck verifySet(const SealFile& seal, const SetKey& key,
                   const std::optional<std::string>& publicValue,
                   const std::vector<PbnBoard>& boards) {
    SetCheck check;
    if (key.commitment() != seal.commitment) {
        check.problems.push_back("The key does not match the seal's commitment " +
                                 seal.commitment + ".");
        // With the wrong key nothing else is checked. commitmentMatches stays false, so verified()
        // is false.
        return check;
    }
    check.commitmentMatches = true;
    if (seal.algorithm != KeyedDeals::kAlgorithm)
        check.problems.push_back("The seal names the algorithm \"" + seal.algorithm +
                                 "\"; this program derives deals by " +
                                 std::string(KeyedDeals::kAlgorithm) + ".");
    if (seal.key && *seal.key != key.hex())
        check.problems.push_back("The seal file reveals another key than the one given.");
    // A given public value wins over the seal's even when the two differ. The difference is
    // reported, but the check goes on with the given value. With neither, the string is empty.
    std::string mixed = seal.publicValue.value_or("");
    if (publicValue) {
        if (seal.publicValue && *seal.publicValue != *publicValue)
            check.problems.push_back("The public value \"" + *publicValue +
                                     "\" is not the seal's \"" + *seal.publicValue + "\".");
        mixed = *publicValue;
    }

    // The map is keyed and sorted by board number, and a number seen twice keeps the later board.
    // The pointers point into boards, which outlives the map.
    std::map<int, const Deal*> byNumber;
    for (const PbnBoard& board : boards)
        byNumber[board.number] = &board.deal;
    if (byNumber.empty()) {
        check.problems.push_back("The deal file holds no boards.");
        return check;
    }
    const int first = byNumber.begin()->first;
    const int last = byNumber.rbegin()->first;
    std::vector<int> missing;
    // For example, a seal for 1-16 and a file of 1-14 give "boards 1-14 (14 boards); the seal
    // names boards 1-16. Missing: 15 16." More than ten missing boards show only in the range text
    // and are not listed.
    for (int board = seal.firstBoard; board <= seal.lastBoard; ++board)
        if (!byNumber.contains(board))
            missing.push_back(board);
    if (first != seal.firstBoard || last != seal.lastBoard || !missing.empty()) {
        std::string text = "The deal file holds " + rangeText(first, last) + " (" +
                           std::to_string(byNumber.size()) + " boards); the seal names " +
                           rangeText(seal.firstBoard, seal.lastBoard) + ".";
        if (!missing.empty() && missing.size() <= 10) {
            text += " Missing:";
            for (int board : missing)
                text += " " + std::to_string(board);
            text += ".";
        }
        check.problems.push_back(text);
    }
    KeyedDeals deals(key, mixed);
    for (const auto& [number, deal] : byNumber) {
        // Such a board is reported and then skipped, so it is never compared with a derived deal.
        if (number < seal.firstBoard || number > seal.lastBoard) {
            check.problems.push_back("Board " + std::to_string(number) +
                                     " is outside the sealed range.");
            continue;
        }
        const Deal derived = deals.board(number);
        if (!sameSeats(*deal, derived))
            check.problems.push_back(boardDifference(number, *deal, derived));
    }
    return check;
}

}  // namespace tarvo
