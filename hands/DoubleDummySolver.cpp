#include "hands/DoubleDummySolver.h"

#include <dds/dll.h>

#include <array>
#include <memory>
#include <mutex>

namespace tarvo {

namespace {
// DDS keeps its work memory in the library: one call at a time in the whole program.
std::mutex& ddsMutex() {
    static std::mutex mutex;
    return mutex;
}

// DDS hands: N 0, E 1, S 2, W 3.
constexpr std::array<Seat, 4> kDdsHands{Seat::North, Seat::East, Seat::South, Seat::West};
// DDS strains: S 0, H 1, D 2, C 3, NT 4.
constexpr std::array<Strain, 5> kDdsStrains{Strain::Spades, Strain::Hearts, Strain::Diamonds,
                                            Strain::Clubs, Strain::NoTrump};

int ddsSuit(Suit suit) {
    switch (suit) {
        case Suit::Spades:
            return 0;
        case Suit::Hearts:
            return 1;
        case Suit::Diamonds:
            return 2;
        case Suit::Clubs:
            break;
    }
    return 3;
}

ddTableDeal tableDeal(const Deal& deal) {
    ddTableDeal out{};
    for (std::size_t hand = 0; hand < kDdsHands.size(); ++hand)
        for (const Card& card : deal.cards(kDdsHands[hand]))
            // Rank bits: deuce is bit 2, ace bit 14.
            out.cards[hand][ddsSuit(card.suit())] |= 1u << (card.rank() + 1);
    return out;
}

DoubleDummyTable fromDds(const ddTableResults& results) {
    DoubleDummyTable table;
    for (std::size_t strain = 0; strain < kDdsStrains.size(); ++strain)
        for (std::size_t hand = 0; hand < kDdsHands.size(); ++hand)
            table.set(kDdsHands[hand], kDdsStrains[strain], results.resTable[strain][hand]);
    return table;
}

std::string ddsProblem(int code) {
    char line[80] = {};
    ErrorMessage(code, line);
    return "the solver failed (" + std::string(line) + ").";
}

int ddsDealer(std::string_view dealer) {
    if (dealer == "E")
        return 1;
    if (dealer == "S")
        return 2;
    if (dealer == "W")
        return 3;
    return 0;
}

// DDS vulnerability: none 0, both 1, NS 2, EW 3.
int ddsVulnerability(std::string_view vulnerability) {
    if (vulnerability == "All")
        return 1;
    if (vulnerability == "N/S")
        return 2;
    if (vulnerability == "E/W")
        return 3;
    return 0;
}

constexpr std::array<std::string_view, 6> kDdsSeats{"N", "E", "S", "W", "NS", "EW"};
// DDS par denominations: NT 0, S 1, H 2, D 3, C 4: the same order as Strain.
}  // namespace

DdsSolver::DdsSolver() {
    static std::once_flag started;
    std::call_once(started, [] { SetMaxThreads(0); });
}

std::size_t DdsSolver::batchSize() const {
    return 32;  // DDS's limit for tables of all five strains
}

std::vector<SolvedDeal> DdsSolver::solve(const std::vector<const Deal*>& deals) {
    std::vector<SolvedDeal> solved(deals.size());
    if (deals.empty())
        return solved;
    auto input = std::make_unique<ddTableDeals>();
    auto results = std::make_unique<ddTablesRes>();
    auto pars = std::make_unique<allParResults>();
    input->noOfTables = static_cast<int>(deals.size());
    for (std::size_t i = 0; i < deals.size(); ++i)
        input->deals[i] = tableDeal(*deals[i]);
    int filter[DDS_STRAINS] = {0, 0, 0, 0, 0};

    std::lock_guard lock(ddsMutex());
    const int code = CalcAllTables(input.get(), -1, filter, results.get(), pars.get());
    if (code == RETURN_NO_FAULT) {
        for (std::size_t i = 0; i < deals.size(); ++i)
            solved[i].table = fromDds(results->results[i]);
        return solved;
    }
    // One bad deal fails the whole call: solve each alone to find it.
    for (std::size_t i = 0; i < deals.size(); ++i) {
        ddTableResults one{};
        const int single = CalcDDtable(input->deals[i], &one);
        if (single == RETURN_NO_FAULT)
            solved[i].table = fromDds(one);
        else
            solved[i].problem = ddsProblem(single);
    }
    return solved;
}

std::optional<ParResult> DdsSolver::par(const DoubleDummyTable& table, std::string_view dealer,
                                        std::string_view vulnerability) {
    ddTableResults input{};
    for (std::size_t strain = 0; strain < kDdsStrains.size(); ++strain)
        for (std::size_t hand = 0; hand < kDdsHands.size(); ++hand)
            input.resTable[strain][hand] = table.tricks(kDdsHands[hand], kDdsStrains[strain]);
    parResultsMaster master{};
    ParResult par;
    {
        std::lock_guard lock(ddsMutex());
        if (DealerParBin(&input, &master, ddsDealer(dealer), ddsVulnerability(vulnerability)) !=
            RETURN_NO_FAULT)
            return std::nullopt;
    }
    par.score = master.score;
    for (int i = 0; i < master.number && i < 10; ++i) {
        const contractType& c = master.contracts[i];
        if (c.level < 1 || c.level > 7 || c.denom < 0 || c.denom > 4 || c.seats < 0 || c.seats > 5)
            continue;
        ParContract contract;
        contract.level = c.level;
        contract.strain = static_cast<Strain>(c.denom);
        contract.seats = std::string(kDdsSeats[static_cast<std::size_t>(c.seats)]);
        contract.overtricks = c.overTricks;
        contract.undertricks = c.underTricks;
        par.contracts.push_back(contract);
    }
    return par;
}

}  // namespace tarvo
