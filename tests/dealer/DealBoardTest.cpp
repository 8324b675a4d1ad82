#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "dealer/MachineCodes.h"
#include "tests/dealer/SessionHarness.h"

namespace tarvo::test {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class DealBoardTest : public ::testing::Test {
  protected:
    DealBoardTest() : h(settings(), VectorNavigator::ofBoards(8, 7)) {}
    static DealingSettings settings() {
        DealingSettings s;
        s.serialPort = 1;
        return s;
    }
    // Starts board 7 and gets past the ready reply; the bytes sent so far are dropped.
    void startDealing() {
        h.dealOne();
        h.feed(readyReply());
        h.takeSent();
    }
    bool boardFailed() const {
        auto ended = h.boardsEnded();
        return !ended.empty() && !ended.back().dealt;
    }
    SessionHarness h;
};

TEST_F(DealBoardTest, CleanBoardSendsPocketTableAndReportsSuccess) {
    h.dealOne();
    ASSERT_EQ(h.portOpens(), 1);
    EXPECT_EQ(h.takeSent(), startBytes());
    h.feed(readyReply());
    Bytes codes = h.takeSent();
    ASSERT_EQ(codes.size(), 52u);
    const std::array<std::pair<Seat, std::uint8_t>, 4> pockets{
        {{Seat::South, 1}, {Seat::West, 2}, {Seat::East, 3}, {Seat::North, 4}}};
    for (auto [seat, pocket] : pockets) {
        const std::string& cards = h.boards.current().cards(seat);
        for (std::size_t i = 0; i < cards.size(); i += 2) {
            EXPECT_EQ(codes[std::stoul(cards.substr(i, 2)) - 1], pocket) << cards.substr(i, 2);
        }
    }
    h.feed(allCards());
    h.feed({ReplyBoardFinished});
    EXPECT_TRUE(h.takeSent().empty());
    EXPECT_EQ(h.session.window().status(), "Hand #   7 was successfully dealt");
    EXPECT_EQ(h.session.window().summary(), "        Last board successfully dealt:#  7");
    EXPECT_EQ(h.boardsEnded().back(), (BoardEnded{7, true, BoardOutcome::Dealt, {13, 13, 13, 13}}));
    EXPECT_TRUE(contains(h.statuses(), "OK. Machine responded."));
    EXPECT_TRUE(contains(h.statuses(), "Dealing Board #  7"));
    EXPECT_FALSE(h.session.busy());
}

TEST_F(DealBoardTest, CardTypeDecidesSecondByte) {
    DealingSettings s = settings();
    s.barCoded = false;
    SessionHarness standard(s, VectorNavigator::ofBoards(1));
    standard.dealOne();
    EXPECT_EQ(standard.takeSent(), startBytes(false));
}

TEST_F(DealBoardTest, CountersFollowDeliveredCards) {
    startDealing();
    h.feed({1, 1, 4, 3, 2, 2, 2});
    const auto& window = h.session.window();
    EXPECT_EQ(window.counter(Seat::South), 2);
    EXPECT_EQ(window.counter(Seat::North), 1);
    EXPECT_EQ(window.counter(Seat::East), 1);
    EXPECT_EQ(window.counter(Seat::West), 3);
    h.clearLog();
    h.session.DealOneOnly(h.now);  // already dealing: ignored
    EXPECT_TRUE(h.log.empty());
}

struct FailingReply {
    std::uint8_t reply;
    const char* status;
};

class FailingReplyTest : public DealBoardTest,
                         public ::testing::WithParamInterface<FailingReply> {};

TEST_P(FailingReplyTest, FailsBoardWithItsTextAndSendsStop) {
    startDealing();
    h.feed({1, 2, GetParam().reply});
    EXPECT_EQ(h.takeSent(), Bytes{CmdStop});
    EXPECT_EQ(h.session.window().status(), GetParam().status);
    EXPECT_TRUE(boardFailed());
    h.feed({1});
    EXPECT_EQ(h.session.window().counter(Seat::South), 1) << "no byte is taken after the end";
}

const char* kExtraPocket = "Extra card gone to one pocket. You'll have to redeal this hand";
const char* kNoLuck = "You're not having much luck on this hand! Let's try it again from the start";

INSTANTIATE_TEST_SUITE_P(
    ReplyTable, FailingReplyTest,
    ::testing::Values(
        FailingReply{21, "An extra Card has gone to South. You'll have to redeal this hand"},
        FailingReply{22, "An extra Card has gone to West. You'll have to redeal this hand"},
        FailingReply{23, "An extra Card has gone to East. You'll have to redeal this hand"},
        FailingReply{25, "Card did not go to North. You'll have to redeal this hand"},
        FailingReply{26, "Card did not go to West. You'll have to redeal this hand"},
        FailingReply{27, "Card did not go to East. You'll have to redeal this hand"},
        FailingReply{28, "Card did not go to South. You'll have to redeal this hand"},
        FailingReply{37, kExtraPocket}, FailingReply{41, kExtraPocket},
        FailingReply{45, kExtraPocket}, FailingReply{0, kNoLuck}, FailingReply{5, kNoLuck},
        FailingReply{9, kNoLuck}, FailingReply{13, kNoLuck}, FailingReply{17, kNoLuck},
        FailingReply{19, kNoLuck}, FailingReply{20, kNoLuck}, FailingReply{29, kNoLuck},
        FailingReply{30, kNoLuck}, FailingReply{36, kNoLuck}, FailingReply{46, kNoLuck},
        FailingReply{255, kNoLuck}));

TEST_F(DealBoardTest, RepliesThatLetDealingGoOn) {
    startDealing();
    h.clearLog();
    h.feed({24});
    EXPECT_EQ(h.takeSent(), Bytes{CmdContinue});
    EXPECT_EQ(h.statuses(), (std::vector<std::string>{
                                "An extra Card has gone to North. You May have to redeal this hand",
                                "Right on!", "Dealing Board #  7"}));
    h.clearLog();
    h.feed({ReplyGoOn});
    EXPECT_EQ(h.takeSent(), Bytes{CmdContinue});
    EXPECT_TRUE(h.statuses().empty()) << "12 is answered without a status";
    h.feed({ReplyPedal});
    EXPECT_TRUE(h.takeSent().empty());
    EXPECT_TRUE(contains(h.statuses(), "Foot pedal has no effect during dealing"));
    h.feed({ReplyReady});
    EXPECT_TRUE(h.takeSent().empty());
    h.feed(allCards());
    h.feed({ReplyBoardFinished});
    EXPECT_EQ(h.session.window().status(), "Hand #   7 was successfully dealt");
}

TEST_F(DealBoardTest, ThreeFaultsInARowAreRetriedTheFourthAsks) {
    startDealing();
    h.feed({33, 33, 33});
    EXPECT_EQ(h.takeSent(), (Bytes{CmdContinue, CmdContinue, CmdContinue}));
    EXPECT_TRUE(h.dialogs().empty());
    h.feed({33});
    EXPECT_TRUE(h.takeSent().empty());
    ASSERT_EQ(h.dialogs().size(), 1u);
    DialogRequest dialog = h.dialogs()[0];
    EXPECT_EQ(dialog.title, "Recoverable Error");
    EXPECT_EQ(dialog.text, "Card Did Not Go");
    EXPECT_EQ(dialog.buttons, (std::vector<std::string>{"&Retry", "&Cancel"}));
    EXPECT_EQ(dialog.defaultButton, 1);
    EXPECT_EQ(dialog.icon, DialogRequest::Icon::Warning);
    EXPECT_EQ(h.session.window().status(), "Card Did Not Go");
}

TEST_F(DealBoardTest, DeliveredCardResetsRetryCountButFaultsOfOtherKindsDoNot) {
    startDealing();
    h.feed({33, 33, 34, 1, 35, 33, 34});
    EXPECT_EQ(h.takeSent(), Bytes(6, CmdContinue));
    EXPECT_TRUE(h.dialogs().empty());
    h.feed({35});
    ASSERT_EQ(h.dialogs().size(), 1u);
    EXPECT_EQ(h.dialogs()[0].text, "Duplicate Card or Card Read Error");
    EXPECT_EQ(h.session.window().status(),
              "You must use the Mouse or Keyboard to recover from this error. [Enter key] to "
              "accept Retry");
}

TEST_F(DealBoardTest, RetryCountLeftByFailedBoardCarriesIntoNextBoard) {
    startDealing();
    h.feed({33, 33, 33, 21});
    ASSERT_TRUE(boardFailed());
    startDealing();
    h.feed({33});
    EXPECT_EQ(h.dialogs().size(), 1u);
    EXPECT_TRUE(h.takeSent().empty());
}

TEST_F(DealBoardTest, RecoverableDialogOutcomes) {
    startDealing();
    h.feed({33, 33, 33, 33});
    h.takeSent();
    h.answer(1);  // Retry
    EXPECT_EQ(h.takeSent(), Bytes{CmdContinue});
    h.feed({33});
    ASSERT_EQ(h.dialogs().size(), 2u) << "no card came: the count stays at 3";
    h.answer(0);  // closed without a button
    EXPECT_TRUE(h.takeSent().empty());
    EXPECT_EQ(h.session.window().status(), "Dealing Board #  7");
    h.feed({34});
    h.answer(2);  // Cancel
    EXPECT_EQ(h.takeSent(), Bytes{CmdStop});
    EXPECT_EQ(h.session.window().status(), "Dealing Cancelled.");
    EXPECT_TRUE(boardFailed());
}

TEST_F(DealBoardTest, SendToNorthThenFourteenNorthCardsWarnsAndFailsTheBoard) {
    startDealing();
    h.feed({34, 34, 34, 34});
    h.takeSent();
    ASSERT_EQ(h.dialogs().back().buttons.size(), 3u);
    EXPECT_EQ(h.dialogs().back().text, "Card Read Error");
    h.answer(3);  // Send to North
    EXPECT_EQ(h.takeSent(), Bytes{CmdUnknownToNorth});
    EXPECT_EQ(h.session.window().status(), "Sending Unknown Card to North.");
    ASSERT_EQ(h.dialogs().size(), 2u);
    EXPECT_EQ(h.dialogs().back().title, "Wrong Card sent North");
    EXPECT_EQ(h.dialogs().back().text, "Fix and/or press [Enter] to continue");
    EXPECT_EQ(h.dialogs().back().icon, DialogRequest::Icon::None);
    h.answer(1);
    EXPECT_EQ(h.takeSent(), Bytes{CmdContinue});
    h.feed(Bytes(14, 4));
    h.feed(Bytes(12, 1));
    h.feed(Bytes(13, 2));
    h.feed(Bytes(13, 3));
    h.feed({ReplyBoardFinished});
    EXPECT_EQ(h.session.window().summary(), "  Warning! Last Board:Unknown card send to North");
    EXPECT_EQ(h.session.window().status(),
              "Board #  7 was not dealt as stored: the machine finished with North 14, East 13, "
              "South 12, West 13 cards. You'll have to redeal this hand");
    EXPECT_EQ(h.takeSent(), Bytes{CmdStop});
    EXPECT_EQ(h.boardsEnded().back(), (BoardEnded{7, false, BoardOutcome::Failed, {14, 12, 13, 13}}));
}

TEST_F(DealBoardTest, DuplicateSentNorthNamesThePocket) {
    startDealing();
    h.feed({35, 35, 35, 35});
    h.answer(3);
    h.clearLog();
    h.answer(1);
    EXPECT_EQ(h.statuses(),
              (std::vector<std::string>{"Right on!", "Unknown Card Gone to North Pocket",
                                        "Dealing Board #  7"}));
}

TEST_F(DealBoardTest, OtherMiscountsWarnAndFailTheBoard) {
    startDealing();
    h.feed(allCards());
    h.feed({2, ReplyBoardFinished});
    EXPECT_EQ(h.session.window().summary(), "      Warning. Last Board Incorrectly Dealt");
    EXPECT_EQ(h.boardsEnded().back(), (BoardEnded{7, false, BoardOutcome::Failed, {13, 13, 14, 13}}));
    EXPECT_EQ(h.session.outcome(), DealSession::Outcome::Failed);
    // Too few cards fail the board as well.
    startDealing();
    h.feed(Bytes(4, 1));
    h.feed({ReplyBoardFinished});
    EXPECT_EQ(h.boardsEnded().back(), (BoardEnded{7, false, BoardOutcome::Failed, {0, 4, 0, 0}}));
    EXPECT_EQ(h.takeSent().back(), CmdStop);
    EXPECT_NE(h.session.window().status().find("North 0, East 0, South 4, West 0"),
              std::string::npos);
}

TEST_F(DealBoardTest, NoCardBoxDialogOutcomes) {
    startDealing();
    h.feed({31});
    EXPECT_EQ(h.session.window().status(), "No Card Box. Please insert correctly.");
    EXPECT_EQ(h.session.window().summary(), "Reposition Card box OR press Foot Pedal to halt");
    ASSERT_EQ(h.dialogs().size(), 1u);
    EXPECT_EQ(h.dialogs()[0].title, "No Card Box");
    EXPECT_EQ(h.dialogs()[0].text, "Reposition Box or restart?");
    EXPECT_EQ(h.dialogs()[0].buttons, (std::vector<std::string>{"Reposition", "Restart&"}));
    h.answer(1);
    EXPECT_EQ(h.takeSent(), Bytes{CmdContinue});
    h.feed({32});
    h.answer(0);
    EXPECT_TRUE(h.takeSent().empty());
    h.feed({32});
    h.clearLog();
    h.answer(2);
    EXPECT_EQ(h.takeSent(), Bytes{CmdStop});
    EXPECT_TRUE(h.statuses().empty()) << "the status stays";
    EXPECT_TRUE(boardFailed());
}

TEST_F(DealBoardTest, RepliesArrivingTogetherAreAllTaken) {
    h.dealOne();
    h.takeSent();
    Bytes chunk = cleanBoard();
    chunk.insert(chunk.begin() + 10, {33, 33});
    h.feed(chunk);
    Bytes sent = h.takeSent();
    ASSERT_EQ(sent.size(), 54u);
    EXPECT_EQ(sent[52], CmdContinue);
    EXPECT_EQ(sent[53], CmdContinue);
    EXPECT_EQ(h.session.window().status(), "Hand #   7 was successfully dealt");
}

TEST_F(DealBoardTest, BytesAfterADialogWaitForTheAnswer) {
    startDealing();
    h.feed({31, 1, 1});
    EXPECT_EQ(h.session.window().counter(Seat::South), 0);
    h.answer(1);
    EXPECT_EQ(h.session.window().counter(Seat::South), 2);
}

TEST_F(DealBoardTest, ReadyWaitTimesOutAfterThreeSeconds) {
    h.dealOne();
    h.takeSent();
    ASSERT_TRUE(h.session.deadline().has_value());
    EXPECT_EQ(*h.session.deadline() - h.now, 3000ms);
    h.advance(2999ms);
    EXPECT_TRUE(h.takeSent().empty());
    h.advance(1ms);
    EXPECT_EQ(h.takeSent(), Bytes{CmdStop});
    EXPECT_EQ(h.session.window().status(),
              "Machine is not responding. Check that it is on and connected.");
    EXPECT_TRUE(boardFailed());
}

TEST_F(DealBoardTest, FirstReplyOtherThanReadyFailsBoard) {
    h.dealOne();
    h.takeSent();
    h.feed({1, 18});
    EXPECT_EQ(h.takeSent(), Bytes{CmdStop});
    EXPECT_EQ(h.session.window().status(), "PROBLEM. Is the Dealing Machine on?");
}

TEST_F(DealBoardTest, SilentMachineFailsBoardAfterTheLimitButNotDuringADialog) {
    h.settings.silenceLimit = 120s;
    startDealing();
    h.advance(100s);
    h.feed({1});
    h.advance(119s);
    EXPECT_TRUE(h.takeSent().empty()) << "each byte restarts the limit";
    h.feed({31});
    EXPECT_FALSE(h.session.deadline().has_value());
    h.advance(600s);
    h.answer(1);
    h.takeSent();
    h.advance(120s);
    EXPECT_EQ(h.takeSent(), Bytes{CmdStop});
    EXPECT_EQ(h.session.window().status(),
              "Machine has stopped responding. Check that it is on and connected.");
    EXPECT_TRUE(boardFailed());
}

TEST_F(DealBoardTest, StopRequestFailsBoardAtYourRequest) {
    startDealing();
    h.feed({1, 2});
    h.stop();
    EXPECT_EQ(h.takeSent(), Bytes{CmdStop});
    EXPECT_EQ(h.session.window().status(), "Dealing Stopped at Your Request");
    EXPECT_FALSE(h.session.window().StopRequested);
    EXPECT_TRUE(boardFailed());
}

TEST_F(DealBoardTest, StopDuringReadyWaitAlsoStops) {
    h.dealOne();
    h.takeSent();
    h.stop();
    EXPECT_EQ(h.takeSent(), Bytes{CmdStop});
    EXPECT_EQ(h.session.window().status(), "Dealing Stopped at Your Request");
}

TEST_F(DealBoardTest, BoardWithFaultyHandsIsRefusedBeforeAnythingIsSent) {
    h.boards.at(6).south.replace(0, 2, "99");
    h.session.DrawHands();
    h.dealOne();
    EXPECT_TRUE(h.takeSent().empty());
    EXPECT_EQ(h.portOpens(), 0);
    EXPECT_TRUE(boardFailed());
    EXPECT_NE(h.session.window().status().find("Board #  7 cannot be dealt"), std::string::npos)
        << h.session.window().status();
}

TEST_F(DealBoardTest, PortThatWillNotOpenIsReportedThenTimesOut) {
    h.openPortSucceeds = false;
    h.dealOne();
    ASSERT_EQ(h.dialogs().size(), 1u);
    EXPECT_EQ(h.dialogs()[0].title, "Port Error");
    EXPECT_EQ(h.dialogs()[0].text, "Unable to Initialise Communication Port");
    EXPECT_TRUE(h.takeSent().empty());
    h.answer(1);
    EXPECT_EQ(h.takeSent(), startBytes());
    h.advance(3s);
    EXPECT_EQ(h.session.window().status(),
              "Machine is not responding. Check that it is on and connected.");
    EXPECT_FALSE(h.session.window().portOpen);
    h.takeSent();
    h.openPortSucceeds = true;
    h.dealOne();
    EXPECT_EQ(h.portOpens(), 2) << "the next deal tries the open again";
    EXPECT_EQ(h.takeSent(), startBytes());
}

TEST_F(DealBoardTest, PortSettingOutsideOneToFourCountsAsFailedOpen) {
    DealingSettings s;
    s.serialPort = 0;
    SessionHarness blank(s, VectorNavigator::ofBoards(2));
    blank.dealOne();
    EXPECT_EQ(blank.portOpens(), 0);
    ASSERT_EQ(blank.dialogs().size(), 1u);
    EXPECT_EQ(blank.dialogs()[0].title, "Port Error");
}

TEST_F(DealBoardTest, LostLineFailsBoardAndClosesPortForTheNextTry) {
    startDealing();
    h.feed({1});
    h.loseLine();
    EXPECT_EQ(h.takeSent(), Bytes{CmdStop});
    EXPECT_EQ(h.session.window().status(),
              "Lost contact with the dealing machine. Check that it is on and connected.");
    EXPECT_EQ(h.portCloses(), 1);
    h.dealOne();
    EXPECT_EQ(h.portOpens(), 2);
}

TEST_F(DealBoardTest, LostLineDuringADialogFailsBoardOnTheAnswer) {
    startDealing();
    h.feed({31});
    h.loseLine();
    EXPECT_TRUE(h.takeSent().empty());
    h.answer(1);
    EXPECT_EQ(h.takeSent(), Bytes{CmdStop});
    EXPECT_TRUE(boardFailed());
}

}  // namespace
}  // namespace tarvo::test
