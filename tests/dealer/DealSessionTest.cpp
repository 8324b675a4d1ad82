#include <gtest/gtest.h>

#include <algorithm>

#include "dealer/MachineCodes.h"
#include "tests/dealer/SessionHarness.h"

namespace tarvo::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kWaiting =
    "Insert a new card box OR press foot pedal. To STOP press <ESC> or Foot pedal with NO cards "
    "in Hopper";
const std::string kWellDone = "Whole set has been dealt. Well done!";

DealingSettings withAutoForward(bool on) {
    DealingSettings s;
    s.serialPort = 2;
    s.autoForward = on;
    return s;
}

int currentBoard(const SessionHarness& h) {
    return h.boards.current().number;
}

TEST(DealOneOnlyTest, DealtBoardMovesOnWithAutoForwardAndKeepsPortOpen) {
    SessionHarness h(withAutoForward(true), VectorNavigator::ofBoards(3, 3));
    h.dealOne();
    h.feed(cleanBoard());
    EXPECT_EQ(currentBoard(h), 1) << "next after the last board wraps to the first";
    EXPECT_EQ(h.boardsShown(), std::vector<int>{1});
    EXPECT_EQ(h.portCloses(), 0);
    EXPECT_FALSE(h.session.busy());
    h.dealOne();
    EXPECT_EQ(h.portOpens(), 1);
    EXPECT_EQ(h.takeSent().back(), CmdBarCoded);
}

TEST(DealOneOnlyTest, FailedBoardStaysShownAndFlagIsCleared) {
    SessionHarness h(withAutoForward(true), VectorNavigator::ofBoards(3, 2));
    h.dealOne();
    h.feed({ReplyReady, 25});
    EXPECT_EQ(currentBoard(h), 2);
    EXPECT_TRUE(h.boardsShown().empty());
    EXPECT_FALSE(h.session.window().failed);
    EXPECT_EQ(h.session.window().status(),
              "Card did not go to North. You'll have to redeal this hand");
}

TEST(DealOneOnlyTest, OpenRequestCarriesModeStringAndHandshake) {
    SessionHarness h(withAutoForward(false), VectorNavigator::ofBoards(1));
    h.dealOne();
    ASSERT_TRUE(std::holds_alternative<OpenPort>(h.log.at(1)));
    EXPECT_EQ(std::get<OpenPort>(h.log.at(1)), (OpenPort{"Com2:19200,n,8,1", true}));
    EXPECT_EQ(h.session.window().status(), "Attempting to communicate with dealing machine");
}

TEST(DealFromHereTest, AutoForwardRunDealsToTheEndAndShowsTheLastBoard) {
    SessionHarness h(withAutoForward(true), VectorNavigator::ofBoards(3, 2));
    h.dealRun();
    h.feed(cleanBoard());
    EXPECT_EQ(currentBoard(h), 3);
    EXPECT_EQ(h.session.window().status(), kWaiting);
    h.takeSent();
    h.feed({7, 12});
    EXPECT_EQ(h.takeSent(), startBytes()) << "other bytes in the wait are ignored";
    auto statuses = h.statuses();
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "Everything is going just fine"), 1);
    h.feed(cleanBoard());
    EXPECT_EQ(h.session.window().status(), kWellDone);
    EXPECT_EQ(currentBoard(h), 3);
    EXPECT_EQ(h.boardsShown(), (std::vector<int>{3})) << "the view never passes the last board";
    EXPECT_EQ(h.portCloses(), 1);
    EXPECT_FALSE(h.session.busy());
    EXPECT_FALSE(h.session.window().portOpen);
}

TEST(DealFromHereTest, WithoutAutoForwardTheRunWaitsThenStopsOnBoardOne) {
    SessionHarness h(withAutoForward(false), VectorNavigator::ofBoards(2, 1));
    h.dealRun();
    h.feed(cleanBoard());
    EXPECT_EQ(currentBoard(h), 1) << "the view moves only on the box signal";
    h.feed({12});
    EXPECT_EQ(currentBoard(h), 2);
    EXPECT_EQ(h.summaries().back(), "");
    h.feed(cleanBoard());
    EXPECT_EQ(h.session.window().status(), kWaiting);
    h.takeSent();
    h.feed({12});
    EXPECT_TRUE(h.takeSent().empty());
    EXPECT_EQ(h.session.window().status(), kWellDone);
    EXPECT_EQ(currentBoard(h), 1);
    EXPECT_EQ(h.portCloses(), 1);
    EXPECT_FALSE(h.session.busy());
}

TEST(DealFromHereTest, BoxSignalInTheSameReadAsTheEndStartsTheNextBoard) {
    SessionHarness h(withAutoForward(true), VectorNavigator::ofBoards(4, 1));
    h.dealRun();
    h.takeSent();
    Bytes chunk = cleanBoard();
    chunk.push_back(ReplyGoOn);
    chunk.push_back(ReplyReady);  // arrived before the next start: not taken as its reply
    h.feed(chunk);
    Bytes sent = h.takeSent();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(Bytes(sent.end() - 2, sent.end()), startBytes());
    EXPECT_TRUE(h.session.busy());
    h.feed({ReplyReady});
    EXPECT_EQ(h.takeSent().size(), 52u);
}

TEST(DealFromHereTest, EscapeDuringTheWaitEndsTheRun) {
    SessionHarness h(withAutoForward(true), VectorNavigator::ofBoards(4, 1));
    h.dealRun();
    h.feed(cleanBoard());
    h.takeSent();
    h.stop();
    EXPECT_EQ(h.session.window().status(), "Dealing halted at your request");
    EXPECT_TRUE(h.takeSent().empty());
    EXPECT_EQ(h.portCloses(), 1);
    EXPECT_FALSE(h.session.busy());
    h.dealOne();
    h.feed({ReplyReady, 21});
    EXPECT_EQ(h.session.window().status(),
              "An extra Card has gone to South. You'll have to redeal this hand")
        << "an old stop request does not stick to a later board";
}

TEST(DealFromHereTest, FailedBoardEndsRunOnThatBoardWithTwoStops) {
    SessionHarness h(withAutoForward(true), VectorNavigator::ofBoards(4, 1));
    h.dealRun();
    h.feed(cleanBoard());
    h.feed({12});
    EXPECT_EQ(currentBoard(h), 2);
    h.takeSent();
    h.feed({ReplyReady, 1, 26});
    Bytes sent = h.takeSent();
    EXPECT_EQ(Bytes(sent.end() - 2, sent.end()), (Bytes{CmdStop, CmdStop}));
    EXPECT_EQ(currentBoard(h), 2);
    EXPECT_EQ(h.boardsShown().back(), 2);
    EXPECT_EQ(h.portCloses(), 1);
    EXPECT_EQ(h.session.window().status(),
              "Card did not go to West. You'll have to redeal this hand");
    EXPECT_FALSE(h.session.busy());
}

TEST(DealFromHereTest, FirstBoardFailingEndsRunAtOnce) {
    SessionHarness h(withAutoForward(true), VectorNavigator::ofBoards(4, 3));
    h.dealRun();
    h.takeSent();
    h.feed({ReplyReady, 40});
    Bytes sent = h.takeSent();
    EXPECT_EQ(Bytes(sent.end() - 2, sent.end()), (Bytes{CmdStop, CmdStop}));
    EXPECT_EQ(currentBoard(h), 3);
    EXPECT_EQ(h.portCloses(), 1);
}

TEST(DealFromHereTest, PedalWithNoCardsStopsTheNextBoardAtYourRequest) {
    SessionHarness h(withAutoForward(true), VectorNavigator::ofBoards(4, 1));
    h.dealRun();
    h.feed(cleanBoard());
    h.feed({ReplyPedal});
    EXPECT_TRUE(h.session.busy()) << "the pedal alone does not end the run";
    h.feed({ReplyReady, 31});
    h.answer(2);  // Restart
    EXPECT_EQ(h.session.window().status(), "Dealing Stopped at Your Request");
    EXPECT_FALSE(h.session.busy());
    EXPECT_EQ(h.portCloses(), 1);
}

TEST(DealFromHereTest, RefusedBoardEndsRunWithoutSendingAnything) {
    SessionHarness h(withAutoForward(true), VectorNavigator::ofBoards(3, 1));
    h.boards.at(1).north = h.boards.at(1).south;
    h.dealRun();
    h.feed(cleanBoard());
    h.takeSent();
    h.feed({12});
    EXPECT_TRUE(h.takeSent().empty());
    EXPECT_NE(h.session.window().status().find("cannot be dealt: card 0"), std::string::npos)
        << h.session.window().status();
    EXPECT_FALSE(h.session.busy());
    EXPECT_EQ(h.portCloses(), 1);
}

TEST(DealFromHereTest, LostLineDuringTheWaitEndsTheRun) {
    SessionHarness h(withAutoForward(false), VectorNavigator::ofBoards(3, 1));
    h.dealRun();
    h.feed(cleanBoard());
    h.loseLine();
    EXPECT_FALSE(h.session.busy());
    EXPECT_EQ(h.portCloses(), 1);
    EXPECT_FALSE(h.session.deadline().has_value());
}

TEST(NavigationTest, DrawHandsRebuildsPocketTableFromTheShownStrings) {
    DealingSettings smart = withAutoForward(false);
    smart.smartSuitDisplay = true;
    SessionHarness h(smart, VectorNavigator::ofBoards(2, 1));
    h.boards.at(1).altSouth = "";  // only the shown strings count
    h.take(h.session.NextBoard());
    EXPECT_FALSE(h.session.pocketTable().complete());
    h.take(h.session.NextBoard());
    EXPECT_TRUE(h.session.pocketTable().complete());
    EXPECT_EQ(h.session.pocketTable(), PocketTable::fromHand(makeHand(1), false));
    EXPECT_EQ(h.boardsShown(), (std::vector<int>{2, 1}));
}

TEST(DealOutcomeTest, ARunIsDealtOnlyWhenTheWholeSetWas) {
    using O = DealSession::Outcome;
    SessionHarness dealt(withAutoForward(true), VectorNavigator::ofBoards(2));
    dealt.dealRun();
    dealt.feed(cleanBoard());
    dealt.feed({ReplyGoOn});
    dealt.feed(cleanBoard());
    EXPECT_EQ(dealt.session.outcome(), O::Dealt);

    SessionHarness stopped(withAutoForward(true), VectorNavigator::ofBoards(3));
    stopped.dealRun();
    stopped.feed(cleanBoard());
    EXPECT_EQ(stopped.session.window().status(), kWaiting);
    stopped.stop();
    EXPECT_EQ(stopped.session.outcome(), O::Stopped) << "a run stopped between boards failed";

    SessionHarness lost(withAutoForward(true), VectorNavigator::ofBoards(3));
    lost.dealRun();
    lost.feed(cleanBoard());
    lost.loseLine();
    EXPECT_EQ(lost.session.outcome(), O::MachineLost);
    EXPECT_EQ(lost.portCloses(), 1);

    SessionHarness pedal(withAutoForward(true), VectorNavigator::ofBoards(3));
    pedal.dealRun();
    pedal.feed(cleanBoard());
    pedal.feed({ReplyPedal});  // pedal with an empty hopper: the next board stops
    pedal.feed({ReplyReady, 31});
    pedal.answer(2);
    EXPECT_EQ(pedal.session.window().status(), "Dealing Stopped at Your Request");
    EXPECT_EQ(pedal.session.outcome(), O::Stopped);
}

TEST(DealOutcomeTest, AWriteThatFailsFailsTheBoardWithItsStop) {
    SessionHarness h(withAutoForward(true), VectorNavigator::ofBoards(3));
    h.dealRun();
    h.feed(readyReply());
    h.takeSent();
    h.failWrite();
    EXPECT_EQ(h.session.window().status(),
              "The dealing machine does not take commands: the line is held (XOFF) or the cable "
              "is loose. Check the machine. You'll have to redeal this hand");
    EXPECT_EQ(h.takeSent(), (Bytes{CmdStop, CmdStop})) << "the board's stop, then the run's";
    EXPECT_EQ(h.session.outcome(), DealSession::Outcome::Failed);
    EXPECT_FALSE(h.session.busy());
    h.failWrite();  // a late report changes nothing
    EXPECT_TRUE(h.takeSent().empty());
}

TEST(DealOutcomeTest, BoxesOfABoardWithNobodyToAnswerFailIt) {
    SessionHarness h(withAutoForward(false), VectorNavigator::ofBoards(2));
    h.dealOne();
    h.feed(readyReply());
    h.feed({33, 33, 33, 33});
    h.takeSent();
    ASSERT_EQ(h.dialogs().size(), 1u);
    h.answer(kNobodyAnswers);
    EXPECT_EQ(h.session.window().status(),
              "Nobody answered \"Recoverable Error\". You'll have to redeal this hand");
    EXPECT_EQ(h.takeSent(), Bytes{CmdStop});
    EXPECT_EQ(h.session.outcome(), DealSession::Outcome::Failed);
}

TEST(DealOutcomeTest, AStopAskedDuringABoxIsKeptForTheBoardsEnd) {
    SessionHarness h(withAutoForward(false), VectorNavigator::ofBoards(2));
    h.dealOne();
    h.feed(readyReply());
    h.feed({31});
    h.takeSent();
    h.stop();  // the box is open: nothing is sent yet
    EXPECT_TRUE(h.takeSent().empty());
    h.answer(2);  // Restart
    EXPECT_EQ(h.session.window().status(), "Dealing Stopped at Your Request");
    EXPECT_EQ(h.session.outcome(), DealSession::Outcome::Stopped);
}

// Sets that do not run 1..N: a second session's boards, a set with a gap, a single board. A run
// steps through the stored boards and ends after the highest, whichever board it began on.
struct OddSet {
    std::vector<int> numbers;
    int from;
    bool autoForward;
    std::vector<int> dealt;  // in the order dealt
    int shownAtTheEnd;
};

class OddSetRunTest : public ::testing::TestWithParam<OddSet> {};

TEST_P(OddSetRunTest, RunDealsEveryLaterStoredBoardOnceThenEnds) {
    const OddSet& set = GetParam();
    SessionHarness h(withAutoForward(set.autoForward),
                     VectorNavigator::ofNumbers(set.numbers, set.from));
    std::vector<int> dealt;
    h.dealRun();
    for (int boards = 0; h.session.busy() && boards < 40; ++boards) {
        dealt.push_back(currentBoard(h));
        h.feed(cleanBoard());
        if (h.session.busy())
            h.feed({ReplyGoOn});
    }
    EXPECT_EQ(dealt, set.dealt);
    EXPECT_FALSE(h.session.busy());
    EXPECT_EQ(h.session.window().status(), kWellDone);
    EXPECT_EQ(h.session.outcome(), DealSession::Outcome::Dealt);
    EXPECT_EQ(currentBoard(h), set.shownAtTheEnd);
    EXPECT_EQ(h.portCloses(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, OddSetRunTest,
    ::testing::Values(
        OddSet{{25, 26, 27, 28, 29, 30, 31, 32}, 25, true, {25, 26, 27, 28, 29, 30, 31, 32}, 32},
        OddSet{{25, 26, 27, 28, 29, 30, 31, 32}, 30, false, {30, 31, 32}, 25},
        OddSet{{1, 2, 3, 5, 6, 7, 8}, 1, true, {1, 2, 3, 5, 6, 7, 8}, 8},
        OddSet{{1, 2, 3, 5, 6, 7, 8}, 2, false, {2, 3, 5, 6, 7, 8}, 1},
        OddSet{{7}, 7, true, {7}, 7}, OddSet{{7}, 7, false, {7}, 7}));

TEST(OddSetTest, AFailedBoardBeforeAGapStaysShown) {
    SessionHarness h(withAutoForward(true), VectorNavigator::ofNumbers({1, 2, 3, 5, 6}, 2));
    h.dealRun();
    h.feed(cleanBoard());
    EXPECT_EQ(currentBoard(h), 3);
    h.feed({ReplyGoOn});
    h.feed({ReplyReady, 1, 26});
    EXPECT_EQ(currentBoard(h), 3) << "the failed board, not the next nor the last";
    EXPECT_EQ(h.boardsShown().back(), 3);
    EXPECT_EQ(h.session.outcome(), DealSession::Outcome::Failed);
    EXPECT_FALSE(h.session.busy());
}

TEST(OddSetTest, NavigationWrapsBetweenTheHighestAndTheLowestStoredBoard) {
    SessionHarness h(withAutoForward(true), VectorNavigator::ofNumbers({25, 26, 27}, 27));
    h.take(h.session.NextBoard());
    EXPECT_EQ(currentBoard(h), 25);
    h.take(h.session.PreviousBoard());
    EXPECT_EQ(currentBoard(h), 27);
    h.dealOne();
    h.feed(cleanBoard());
    EXPECT_EQ(currentBoard(h), 25) << "one board dealt with auto forward moves on, round the end";
    EXPECT_EQ(h.session.outcome(), DealSession::Outcome::Dealt);
}

}  // namespace
}  // namespace tarvo::test
