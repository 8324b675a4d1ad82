#pragma once

#include <set>
#include <string>
#include <string_view>

#include "hands/BriFormat.h"
#include "hands/PbnFormat.h"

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

// Feeds the input to both deal-file readers. Whatever they accept must be sound deals that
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
    return "";
}

}  // namespace tarvo::fuzzing
