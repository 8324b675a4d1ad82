#include "hands/AnalysisText.h"

#include <cstdio>

#include "hands/BoardConditions.h"
#include "hands/Deal.h"
#include "hands/PbnFormat.h"

namespace tarvo {

std::string AnalysisText::text(const Hand& hand, const BoardResult& result) {
    std::string out = "Board " + std::to_string(hand.number) + "  Dealer " + hand.dealer +
                      "  Vul " + hand.vul + "\n      NT  S  H  D  C\n";
    for (Seat declarer : kDeclarerOrder) {
        char line[64];
        std::snprintf(line, sizeof(line), "  %c  %3d%3d%3d%3d%3d\n", seatLetter(declarer),
                      result.table.tricks(declarer, Strain::NoTrump),
                      result.table.tricks(declarer, Strain::Spades),
                      result.table.tricks(declarer, Strain::Hearts),
                      result.table.tricks(declarer, Strain::Diamonds),
                      result.table.tricks(declarer, Strain::Clubs));
        out += line;
    }
    out += "  Par " + result.par.scoreText() + "  " + result.par.readableContracts() + "\n";
    return out;
}

std::string AnalysisText::pbn(const Hand& hand, const BoardResult& result) {
    auto deal = Deal::fromHand(hand);
    if (!deal)
        return {};
    PbnBoard board{hand.number, std::move(deal).value(), result.table, result.par};
    std::string games = PbnFormat::write("", 0, {board});
    // Only the game itself: from its Board tag on, without the file's header and event tags.
    const auto start = games.find("[Board ");
    return start == std::string::npos ? games : games.substr(start);
}

}  // namespace tarvo
