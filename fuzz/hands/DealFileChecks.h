#pragma once

#include <set>
#include <string>
#include <string_view>

#include "data/NameKey.h"
#include "hands/BriFormat.h"
#include "hands/DealFileNames.h"
#include "hands/DgeFormat.h"
#include "hands/DupFormat.h"
#include "hands/PbnFormat.h"
#include "hands/TextEncoding.h"

namespace tarvo::fuzzing {

// What a parsed deal must always be: 13 cards to a seat, each of the 52 once. Empty when so.
inline std::string dealProblem(const Deal& deal) {
    std::set<int> seen;
    for (Seat seat : kRecordSeatOrder) {
        if (deal.cards(seat).size() != 13)
            return "a seat without 13 cards";
        for (Card card : deal.cards(seat)) {
            if (card.number() < 1 || card.number() > 52)
                return "a card outside 1..52";
            if (deal.holder(card) != seat)
                return "a card with the wrong holder";
            seen.insert(card.number());
        }
    }
    return seen.size() == 52 ? "" : "a card missing";
}

// The names an import makes of a file's bytes (its Event tag, its file name, the name with the
// suffix of a taken one) must be names the store takes. Empty when they are.
inline std::string nameProblem(std::string_view input) {
    if (auto pbn = PbnFormat::read(input)) {
        const std::string& name = pbn.value().eventName;
        if (!isValidUtf8(name))
            return "PBN: an event name that is not UTF-8";
        if (NameKey::refusal(withoutControlCharacters(name), "event name"))
            return "PBN: an event name the store refuses";
    }
    const std::string bare = bareImportName(input);
    if (NameKey::refusal(bare, "event name") || characterCount(bare) > 12)
        return "a file name giving an event name the store refuses";
    const std::string base = firstCharacters(decodedText(input), 50);
    const std::string taken = takenName(base, 1 + static_cast<int>(input.size() % 1000));
    if (!isValidUtf8(taken) || characterCount(taken) > 50)
        return "a taken name longer than 50 characters";
    return "";
}

// Feeds the input to every deal-file reader. Whatever they accept must be sound deals that
// are written back and read again unchanged. Returns the first broken promise, or empty.
inline std::string dealFileProblem(std::string_view input) {
    if (auto bri = BriFormat::parse(input)) {
        if (bri.value().size() != input.size() / BriFormat::kRecordSize)
            return "BRI: a record was lost";
        for (const Deal& deal : bri.value())
            if (auto problem = dealProblem(deal); !problem.empty())
                return "BRI: " + problem;
        auto again = BriFormat::parse(BriFormat::write(bri.value()));
        if (!again || BriFormat::write(again.value()) != BriFormat::write(bri.value()))
            return "BRI: written deals do not read back";
    } else if (bri.error().text.rfind("Board ", 0) != 0) {
        return "BRI: the message names no board";
    }
    if (auto pbn = PbnFormat::parse(input)) {
        std::vector<PbnBoard> boards;
        for (const Deal& deal : pbn.value()) {
            if (auto problem = dealProblem(deal); !problem.empty())
                return "PBN: " + problem;
            boards.push_back({static_cast<int>(boards.size() + 1), deal});
        }
        auto again = PbnFormat::parse(PbnFormat::write("Fuzz", 0, boards));
        if (!again || again.value().size() != boards.size())
            return "PBN: written deals are lost";
        for (std::size_t i = 0; i < boards.size(); ++i)
            if (PbnFormat::dealText(again.value()[i]) != PbnFormat::dealText(boards[i].deal))
                return "PBN: a written deal reads back changed";
    } else if (pbn.error().text.empty()) {
        return "PBN: a rejection without a message";
    }
    if (auto dge = DgeFormat::parse(input)) {
        for (const Deal& deal : dge.value())
            if (auto problem = dealProblem(deal); !problem.empty())
                return "DGE: " + problem;
        const std::string written = DgeFormat::write(dge.value());
        auto again = DgeFormat::parse(written);
        if (!again || DgeFormat::write(again.value()) != written)
            return "DGE: written deals do not read back";
    } else if (dge.error().text.rfind("Board ", 0) != 0) {
        return "DGE: the message names no board";
    }
    if (auto dup = DupFormat::parse(input)) {
        if (dup.value().size() > 99)
            return "DUP: more than 99 boards accepted";
        for (const PbnBoard& board : dup.value())
            if (auto problem = dealProblem(board.deal); !problem.empty())
                return "DUP: " + problem;
        auto written = DupFormat::write(dup.value());
        if (!written)
            return "DUP: accepted boards cannot be written";
        auto again = DupFormat::parse(written.value());
        if (!again || again.value().size() != dup.value().size())
            return "DUP: written deals are lost";
        for (std::size_t i = 0; i < dup.value().size(); ++i)
            if (again.value()[i].number != dup.value()[i].number ||
                BriFormat::write({again.value()[i].deal}) !=
                    BriFormat::write({dup.value()[i].deal}))
                return "DUP: a written board reads back changed";
    } else if (dup.error().text.rfind("Board ", 0) != 0) {
        return "DUP: the message names no board";
    }
    return nameProblem(input);
}

}  // namespace tarvo::fuzzing
