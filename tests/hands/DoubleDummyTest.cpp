#include <gtest/gtest.h>

#include "hands/BoardConditions.h"
#include "hands/BriFormat.h"
#include "hands/DoubleDummyAnalyser.h"
#include "hands/HandGenerator.h"
#include "hands/HandImporter.h"
#include "hands/TransferFile.h"
#include "tests/hands/HandsTestSupport.h"

namespace tarvo {
namespace {

Deal dealOf(const std::array<std::string, 4>& northEastSouthWest) {
    DealBuilder builder;
    const Seat seats[] = {Seat::North, Seat::East, Seat::South, Seat::West};
    const Suit suits[] = {Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs};
    for (std::size_t s = 0; s < 4; ++s) {
        std::size_t suit = 0;
        for (char c : northEastSouthWest[s]) {
            if (c == '.')
                ++suit;
            else
                EXPECT_FALSE(builder.place(seats[s], *Card::fromRankChar(suits[suit], c)));
        }
    }
    return builder.build().value();
}

// North the clubs, South the diamonds, West the hearts, East the spades: a void in every hand.
// Whoever holds the trump suit ruffs every trick; in no-trumps the opening leader runs his suit.
Deal minorsToNorthSouth() {
    return testing::suitPerSeatDeal();
}
Deal majorsToNorthSouth() {
    return dealOf({"AKQJT98765432...", "...AKQJT98765432", ".AKQJT98765432..", "..AKQJT98765432."});
}
// North and South hold every card above every card of East and West in each suit.
Deal topCardsToNorthSouth() {
    return dealOf({"AKQJ.AKQ.AKQ.AKQ", "765.8765.765.876", "T98.JT9.JT98.JT9", "432.432.432.5432"});
}

// DDS behind a seam: small batches, a chosen board fails, calls counted.
class TestSolver : public DoubleDummySolver {
  public:
    std::size_t batchSize() const override { return batch; }
    std::vector<SolvedDeal> solve(const std::vector<const Deal*>& deals) override {
        ++calls;
        auto solved = dds.solve(deals);
        for (std::size_t i = 0; i < deals.size(); ++i)
            if (failing && deals[i] && seen + i + 1 == static_cast<std::size_t>(failing))
                solved[i] = SolvedDeal{std::nullopt, "the solver failed (test)."};
        seen += deals.size();
        return solved;
    }
    std::optional<ParResult> par(const DoubleDummyTable& table, std::string_view dealer,
                                 std::string_view vulnerability) override {
        return dds.par(table, dealer, vulnerability);
    }

    DdsSolver dds;
    std::size_t batch = 32;
    int failing = 0;  // the n-th deal handed in, counted from 1
    std::size_t seen = 0;
    int calls = 0;
};

class DoubleDummyTest : public testing::StoreFixture {
  protected:
    // An event whose boards 1, 2, ... hold the given deals.
    std::int32_t eventOf(const std::string& name, const std::vector<Deal>& deals) {
        const auto event = addEvent(name, static_cast<std::int32_t>(deals.size()));
        std::vector<Hand> hands;
        for (std::size_t i = 0; i < deals.size(); ++i) {
            Hand hand;
            hand.event = event;
            setBoard(hand, static_cast<int>(i) + 1);
            deals[i].writeTo(hand);
            hands.push_back(hand);
        }
        EXPECT_TRUE(store->hands().insertAll(hands).ok());
        return event;
    }

    std::map<int, BoardResult> analysed(std::int32_t event) {
        auto outcome = DoubleDummyAnalyser(*store, solver).analyse(event);
        EXPECT_TRUE(outcome.ok()) << outcome.error().text;
        EXPECT_TRUE(outcome.ok() && outcome.value().failures.empty());
        return DoubleDummyAnalyser::storedResults(*store, event);
    }

    TestSolver solver;
};

TEST_F(DoubleDummyTest, TablesKnownByConstruction) {
    const auto event =
        eventOf("Known", {minorsToNorthSouth(), majorsToNorthSouth(), topCardsToNorthSouth()});
    const auto results = analysed(event);
    ASSERT_EQ(results.size(), 3u);

    // Board 1: NS ruff everything in the minors, EW in the majors; no-trumps is the leader's.
    const DoubleDummyTable& minors = results.at(1).table;
    EXPECT_EQ(minors.hexText(), "000DD000DD0DD000DD00");
    for (Seat seat : {Seat::North, Seat::South}) {
        EXPECT_EQ(minors.tricks(seat, Strain::Clubs), 13);
        EXPECT_EQ(minors.tricks(seat, Strain::Spades), 0);
    }
    // Board 2: the same with the majors to NS.
    EXPECT_EQ(results.at(2).table.hexText(), "0DD000DD00000DD000DD");
    // Board 3: every trick in no-trumps to NS, whoever declares.
    const DoubleDummyTable& top = results.at(3).table;
    for (Seat seat : {Seat::North, Seat::South})
        EXPECT_EQ(top.tricks(seat, Strain::NoTrump), 13) << seatLetter(seat);
    for (Seat seat : {Seat::East, Seat::West})
        EXPECT_EQ(top.tricks(seat, Strain::NoTrump), 0) << seatLetter(seat);
}

TEST_F(DoubleDummyTest, ParForEachVulnerability) {
    // Boards 1 to 4: none, NS, EW and both vulnerable. The side with the majors bids a grand
    // slam; a sacrifice in 7NT would take no trick.
    const auto majorsNS = eventOf("Majors NS", std::vector<Deal>(4, majorsToNorthSouth()));
    const auto majorsEW = eventOf("Majors EW", std::vector<Deal>(4, minorsToNorthSouth()));
    const auto ns = analysed(majorsNS);
    const auto ew = analysed(majorsEW);
    const int expectedNS[] = {1510, 2210, 1510, 2210};
    const int expectedEW[] = {-1510, -1510, -2210, -2210};
    for (int board = 1; board <= 4; ++board) {
        EXPECT_EQ(ns.at(board).par.score, expectedNS[board - 1]) << "board " << board;
        EXPECT_EQ(ew.at(board).par.score, expectedEW[board - 1]) << "board " << board;
        ASSERT_FALSE(ns.at(board).par.contracts.empty());
        for (const ParContract& contract : ns.at(board).par.contracts) {
            EXPECT_EQ(contract.level, 7);
            EXPECT_EQ(contract.seats, "NS");
            EXPECT_TRUE(contract.strain == Strain::Spades || contract.strain == Strain::Hearts);
        }
        for (const ParContract& contract : ew.at(board).par.contracts)
            EXPECT_EQ(contract.seats, "EW") << contract.text();
    }
    EXPECT_EQ(ns.at(2).par.scoreText(), "NS 2210");
    EXPECT_EQ(ew.at(3).par.scoreText(), "NS -2210");
}

TEST_F(DoubleDummyTest, SolvedOnceInBatchesAndStoredTextsReadBack) {
    testing::RepeatableRandom random(5);
    const auto event = addEvent("Random", 7);
    ASSERT_TRUE(HandGenerator(*store, random).GenerateHands(event).ok());
    solver.batch = 3;  // 7 boards: batches of 3, 2 and 2
    std::vector<std::pair<int, int>> heard;
    auto outcome = DoubleDummyAnalyser(*store, solver).analyse(event, [&](int done, int total) {
        heard.emplace_back(done, total);
        return true;
    });
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value().solved, 7);
    EXPECT_EQ(solver.calls, 3);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{0, 7}, {3, 7}, {5, 7}, {7, 7}}));

    const auto results = DoubleDummyAnalyser::storedResults(*store, event);
    ASSERT_EQ(results.size(), 7u);
    for (const auto& [board, result] : results) {
        // Par agrees with the table: a made contract is within its declarers' tricks, a
        // sacrifice goes down by what the table leaves short.
        for (const ParContract& contract : result.par.contracts) {
            for (char seat : contract.seats) {
                const Seat declarer = seat == 'N'   ? Seat::North
                                      : seat == 'S' ? Seat::South
                                      : seat == 'E' ? Seat::East
                                                    : Seat::West;
                const int tricks = result.table.tricks(declarer, contract.strain);
                if (contract.undertricks > 0)
                    EXPECT_EQ(tricks, contract.level + 6 - contract.undertricks) << board;
                else
                    EXPECT_EQ(tricks, contract.level + 6 + contract.overtricks) << board;
            }
        }
        EXPECT_EQ(result.par.contracts.empty(), result.par.score == 0) << board;
    }

    // A second run finds everything solved and calls the solver no more.
    auto again = DoubleDummyAnalyser(*store, solver).analyse(event);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().known, 7);
    EXPECT_EQ(again.value().solved, 0);
    EXPECT_EQ(solver.calls, 3);
}

TEST_F(DoubleDummyTest, AFailedBoardIsReportedAndTheOthersKept) {
    const auto event = eventOf("Failing", std::vector<Deal>(5, topCardsToNorthSouth()));
    solver.batch = 2;
    solver.failing = 4;
    auto outcome = DoubleDummyAnalyser(*store, solver).analyse(event);
    ASSERT_TRUE(outcome.ok());
    ASSERT_EQ(outcome.value().failures.size(), 1u);
    EXPECT_EQ(outcome.value().failures[0].board, 4);
    EXPECT_EQ(outcome.value().failures[0].reason, "the solver failed (test).");
    EXPECT_EQ(outcome.value().solved, 4);
    const auto results = DoubleDummyAnalyser::storedResults(*store, event);
    EXPECT_EQ(results.size(), 4u);
    EXPECT_EQ(results.count(4), 0u);
    EXPECT_EQ(DoubleDummyAnalyser::missingCount(*store, event), 1);

    // A damaged board is reported too, without stopping the rest.
    Hand damaged = *store->hands().fetch(event, 4);
    damaged.east.replace(0, 2, damaged.north.substr(0, 2));
    ASSERT_TRUE(store->hands().update(damaged).ok());
    solver.failing = 0;
    auto again = DoubleDummyAnalyser(*store, solver).analyse(event);
    ASSERT_TRUE(again.ok());
    ASSERT_EQ(again.value().failures.size(), 1u);
    EXPECT_EQ(again.value().failures[0].board, 4);
}

TEST_F(DoubleDummyTest, CancelKeepsTheBatchesAlreadySolved) {
    const auto event = eventOf("Cancelled", std::vector<Deal>(6, topCardsToNorthSouth()));
    solver.batch = 2;
    // Stopped after the second batch: its boards and the first batch's are stored.
    auto outcome =
        DoubleDummyAnalyser(*store, solver).analyse(event, [](int done, int) { return done < 4; });
    ASSERT_TRUE(outcome.ok());
    EXPECT_TRUE(outcome.value().cancelled);
    EXPECT_EQ(outcome.value().solved, 4);
    EXPECT_EQ(solver.calls, 2);
    EXPECT_EQ(store->analysis().ofEvent(event).size(), 4u);
    EXPECT_EQ(DoubleDummyAnalyser::missingCount(*store, event), 2);

    // Each batch is in the store before the next is solved: what a crash would leave.
    std::vector<std::size_t> storedBefore;
    const auto other = eventOf("Watched", std::vector<Deal>(6, majorsToNorthSouth()));
    auto watched = DoubleDummyAnalyser(*store, solver).analyse(other, [&](int, int) {
        storedBefore.push_back(store->analysis().ofEvent(other).size());
        return true;
    });
    ASSERT_TRUE(watched.ok());
    EXPECT_EQ(storedBefore, (std::vector<std::size_t>{0, 2, 4, 6}));
}

TEST_F(DoubleDummyTest, ARangeSolvesOnlyItsBoardsNotYetSolved) {
    testing::RepeatableRandom random(9);
    const auto event = addEvent("Range", 8);
    ASSERT_TRUE(HandGenerator(*store, random).GenerateHands(event).ok());
    auto outcome = DoubleDummyAnalyser(*store, solver).analyse(event, {}, 3, 4);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value().solved, 2);
    EXPECT_EQ(solver.seen, 2u);
    auto results = DoubleDummyAnalyser::storedResults(*store, event);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(results.count(3) + results.count(4), 2u);
    EXPECT_EQ(DoubleDummyAnalyser::missingCount(*store, event, 3, 4), 0);
    EXPECT_EQ(DoubleDummyAnalyser::missingCount(*store, event, 2, 5), 2);

    // Boards 2 to 5: only 2 and 5 go to the solver.
    outcome = DoubleDummyAnalyser(*store, solver).analyse(event, {}, 2, 5);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value().solved, 2);
    EXPECT_EQ(solver.seen, 4u);
    EXPECT_EQ(DoubleDummyAnalyser::missingCount(*store, event), 4);
}

TEST_F(DoubleDummyTest, ResultsGoWhenTheDealsAreReplaced) {
    const auto event = eventOf("Replaced", std::vector<Deal>(2, majorsToNorthSouth()));
    ASSERT_EQ(analysed(event).size(), 2u);

    // New deals by generation: the old results are dropped with them.
    ASSERT_TRUE(store->hands().removeOfEvent(event).ok());
    testing::RepeatableRandom random(9);
    ASSERT_TRUE(HandGenerator(*store, random).GenerateHands(event).ok());
    EXPECT_TRUE(store->analysis().ofEvent(event).empty());
    ASSERT_EQ(analysed(event).size(), 2u);

    // The event deleted and its number given to an import: nothing of the old results remains.
    ASSERT_TRUE(store->hands().removeOfEvent(event).ok());
    ASSERT_TRUE(store->events().remove(event).ok());
    const auto file = folder / "NEW.BRI";
    ASSERT_TRUE(writeWholeFile(file, BriFormat::write({topCardsToNorthSouth()})).ok());
    auto imported = HandImporter(*store, 80000).importFile(file);
    ASSERT_TRUE(imported.ok()) << imported.error().text;
    ASSERT_EQ(imported.value().event, event);
    EXPECT_TRUE(store->analysis().ofEvent(event).empty());
    EXPECT_EQ(DoubleDummyAnalyser::missingCount(*store, event), 1);

    // A board changed behind the store's back is never shown with its old result.
    ASSERT_EQ(analysed(event).size(), 1u);
    Hand changed = *store->hands().fetch(event, 1);
    majorsToNorthSouth().writeTo(changed);
    ASSERT_TRUE(store->hands().update(changed).ok());
    EXPECT_TRUE(DoubleDummyAnalyser::storedResults(*store, event).empty());
}

TEST(DoubleDummyResult, TextsReadBack) {
    EXPECT_FALSE(DoubleDummyTable::fromHexText("000DD000DD0DD000DD0"));
    EXPECT_FALSE(DoubleDummyTable::fromHexText("000DD000DD0DD000DD0E"));
    EXPECT_FALSE(DoubleDummyTable::fromHexText("000DD000DD0DD000DD0 "));
    for (const char* text : {"4S-NS", "3NT-W+1", "5DX-EW-2", "7C-E"})
        EXPECT_EQ(ParContract::fromText(text)->text(), text);
    for (const char* text : {"4S", "8S-NS", "4Z-NS", "4S-NE", "4SX-NS", "4S-NS-2", "4S-NS+x"})
        EXPECT_FALSE(ParContract::fromText(text)) << text;
    BoardAnalysis stored{1, 2, "", "000DD000DD0DD000DD00", -300, "4SX-NS-2,5DX-NS-3"};
    const auto result = BoardResult::fromStored(stored);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->par.readableContracts(), "4SX-NS-2, 5DX-NS-3");
    EXPECT_EQ(result->toStored(1, ""), stored);
    stored.parContracts = "4SX-NS-2,junk";
    EXPECT_FALSE(BoardResult::fromStored(stored));
}

}  // namespace
}  // namespace tarvo
