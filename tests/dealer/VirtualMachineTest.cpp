#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dealer/DealFile.h"
#include "dealer/MachineCodes.h"
#include "dealer/VirtualMachine.h"
#include "dealer/VirtualMachineArgs.h"
#include "tests/dealer/SessionHarness.h"

namespace tarvo::test {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

TEST(PocketTableTest, FaultyDealsSayWhatIsWrong) {
    Hand hand = makeHand(3);
    EXPECT_TRUE(PocketTable::fromHand(hand, false).complete());
    Hand twice = hand;
    twice.west.replace(0, 2, twice.north.substr(0, 2));
    EXPECT_NE(PocketTable::fromHand(twice, false).problem().find("is held by North and West"),
              std::string::npos);
    Hand short13 = hand;
    short13.east.resize(24);
    EXPECT_EQ(PocketTable::fromHand(short13, false).problem(), "East does not hold 13 cards");
    Hand letters = hand;
    letters.south.replace(2, 2, "AK");
    EXPECT_FALSE(PocketTable::fromHand(letters, false).complete());
    Hand zero = hand;
    zero.north.replace(0, 2, "00");
    EXPECT_FALSE(PocketTable::fromHand(zero, false).complete());
    EXPECT_EQ(PocketTable::fromHand(zero, false).codeToSend(std::stoi(hand.north.substr(0, 2))),
              CmdPocketNorth);
}

TEST(MachineFaultTest, ParsesTheFaultForms) {
    auto fault = MachineFault::parse("33@5");
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->reply, 33);
    EXPECT_EQ(fault->card, 5);
    EXPECT_EQ(fault->times, 1);
    EXPECT_EQ(fault->board, 1);
    fault = MachineFault::parse("34@13x4/7");
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->times, 4);
    EXPECT_EQ(fault->board, 7);
    EXPECT_EQ(MachineFault::parse("silence@0")->kind, MachineFault::Kind::Silence);
    EXPECT_EQ(MachineFault::parse("exit@9")->kind, MachineFault::Kind::Exit);
    EXPECT_EQ(MachineFault::parse("xoff@0")->kind, MachineFault::Kind::Xoff);
    EXPECT_FALSE(MachineFault::parse("33@53"));
    EXPECT_FALSE(MachineFault::parse("jam@3"));
    EXPECT_FALSE(MachineFault::parse("33"));
    EXPECT_FALSE(MachineFault::parse("33@4x0"));
}

class VirtualMachineTest : public ::testing::Test {
  protected:
    VirtualMachine::Output send(const Bytes& bytes) {
        VirtualMachine::Output out;
        for (auto byte : bytes)
            machine->received(byte, now, out);
        return out;
    }
    // Runs the clock on until the machine has nothing more due.
    Bytes runOn() {
        Bytes bytes;
        while (auto due = machine->deadline()) {
            now = *due;
            VirtualMachine::Output out;
            machine->tick(now, out);
            bytes.insert(bytes.end(), out.bytes.begin(), out.bytes.end());
            log.insert(log.end(), out.log.begin(), out.log.end());
        }
        return bytes;
    }
    Bytes codesOf(const Hand& hand) {
        PocketTable table = PocketTable::fromHand(hand, false);
        Bytes codes{CmdStart, cardType};
        for (int card = 1; card <= 52; ++card)
            codes.push_back(table.pocket(card));
        return codes;
    }
    void make(VirtualMachineOptions options) {
        options.seed = 1;
        machine = std::make_unique<VirtualMachine>(options);
    }

    std::uint8_t cardType = CmdStandard;
    std::unique_ptr<VirtualMachine> machine;
    DealerTime now{};
    std::vector<std::string> log;
};

TEST_F(VirtualMachineTest, StandardCardsComeInCollationOrderThenTheBoxSignal) {
    make({});
    Hand hand = makeHand(1);
    EXPECT_EQ(send(codesOf(hand)).bytes, Bytes{ReplyReady});
    Bytes replies = runOn();
    ASSERT_EQ(replies.size(), 54u);
    PocketTable table = PocketTable::fromHand(hand, false);
    for (int card = 1; card <= 52; ++card)
        EXPECT_EQ(replies[card - 1], table.pocket(card));
    EXPECT_EQ(replies[52], ReplyBoardFinished);
    EXPECT_EQ(replies[53], ReplyGoOn);
}

TEST_F(VirtualMachineTest, BarCodedCardsComeInAnyOrder) {
    cardType = CmdBarCoded;
    make({});
    send(codesOf(makeHand(2)));
    Bytes replies = runOn();
    Bytes standardOrder;
    PocketTable table = PocketTable::fromHand(makeHand(2), false);
    for (int card = 1; card <= 52; ++card)
        standardOrder.push_back(table.pocket(card));
    Bytes cards(replies.begin(), replies.begin() + 52);
    EXPECT_NE(cards, standardOrder);
    for (std::uint8_t pocket = 1; pocket <= 4; ++pocket)
        EXPECT_EQ(std::count(cards.begin(), cards.end(), pocket), 13);
}

TEST_F(VirtualMachineTest, RepeatedFaultWaitsForEachContinueThenDeliversTheCard) {
    VirtualMachineOptions options;
    options.faults = {*MachineFault::parse("33@2x3")};
    make(options);
    send(codesOf(makeHand(1)));
    Bytes replies = runOn();
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[1], 33);
    EXPECT_EQ(send({CmdContinue}).bytes, Bytes{33});
    EXPECT_EQ(send({CmdContinue}).bytes, Bytes{33});
    EXPECT_TRUE(send({CmdContinue}).bytes.empty());
    EXPECT_EQ(runOn().size(), 51u + 2u);
}

TEST_F(VirtualMachineTest, CardSentNorthGoesNorth) {
    VirtualMachineOptions options;
    options.faults = {*MachineFault::parse("34@1")};
    make(options);
    Hand hand = makeHand(1);
    send(codesOf(hand));
    runOn();
    send({CmdUnknownToNorth, CmdContinue});
    Bytes replies = runOn();
    EXPECT_EQ(replies[0], CmdPocketNorth);
}

TEST_F(VirtualMachineTest, StopEndsAFaultedBoardAndPedalFollowsTheLastBox) {
    VirtualMachineOptions options;
    options.faults = {*MachineFault::parse("21@4")};
    options.boxes = 1;
    make(options);
    send(codesOf(makeHand(1)));
    EXPECT_EQ(runOn().back(), 21);
    send({CmdStop});
    EXPECT_FALSE(machine->deadline());
    send(codesOf(makeHand(1)));
    Bytes replies = runOn();
    EXPECT_EQ(replies.back(), ReplyPedal) << "one box only: the pedal is pressed with none";
    EXPECT_EQ(send(codesOf(makeHand(1))).bytes, (Bytes{ReplyReady, 31}))
        << "an empty hopper says no card box";
    EXPECT_TRUE(send({CmdContinue}).bytes.empty());
    EXPECT_EQ(runOn().size(), 54u) << "a box put in after the continue is dealt";
}

TEST_F(VirtualMachineTest, ChecksTheBoardsInTheirOrder) {
    VirtualMachineOptions options;
    for (int n = 1; n <= 4; ++n)
        options.expected.push_back({n, PocketTable::fromHand(makeHand(n), false)});
    make(options);
    auto deal = [&](const Hand& hand, bool toTheEnd) {
        VirtualMachine::Output out = send(codesOf(hand));
        if (toTheEnd) {
            runOn();
        } else {
            send({CmdStop});
        }
        EXPECT_EQ(out.log.size(), 1u);
        return out.log.empty() ? std::string() : out.log[0];
    };
    EXPECT_EQ(deal(makeHand(1), true), "deal 1 is board 1 as stored");
    // A board stopped half-way is dealt again: that is no repeat.
    EXPECT_EQ(deal(makeHand(2), false), "deal 2 is board 2 as stored");
    EXPECT_EQ(deal(makeHand(2), true), "deal 3 is board 2 as stored");
    EXPECT_EQ(machine->mismatches(), 0);
    EXPECT_EQ(deal(makeHand(2), true),
              "MISMATCH: deal 4 should be board 3 but is board 2, dealt before");
    EXPECT_EQ(deal(makeHand(4), true), "deal 5 is board 4 as stored")
        << "a repeat takes the place of the board it should have been";
    Hand changed = makeHand(1);
    std::swap(changed.north, changed.south);
    EXPECT_EQ(deal(changed, true).rfind("MISMATCH: deal 6 comes after the last of the 4 boards", 0),
              0u);
    EXPECT_EQ(machine->mismatches(), 2);
}

TEST_F(VirtualMachineTest, SkippedAndForeignBoardsAreReported) {
    VirtualMachineOptions options;
    for (int n = 1; n <= 3; ++n)
        options.expected.push_back({n, PocketTable::fromHand(makeHand(n), false)});
    make(options);
    VirtualMachine::Output out = send(codesOf(makeHand(3)));
    runOn();
    ASSERT_EQ(out.log.size(), 1u);
    EXPECT_EQ(out.log[0], "MISMATCH: deal 1 should be board 1 but is board 3, which comes later");
    Hand changed = makeHand(2);
    std::swap(changed.north, changed.south);
    out = send(codesOf(changed));
    ASSERT_EQ(out.log.size(), 1u);
    EXPECT_EQ(out.log[0].rfind("MISMATCH: deal 2 should be board 2, but is no board of the list; "
                               "it differs at cards ",
                               0),
              0u)
        << out.log[0];
}

TEST(VirtualMachineArgsTest, HelpUnknownOptionsAndTheFirstBoard) {
    EXPECT_TRUE(VirtualMachineArgs::parse({"--help"}).help);
    try {
        VirtualMachineArgs::parse({"--pace", "1", "--bogus"});
        ADD_FAILURE() << "--bogus taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "unknown option --bogus");
    }
    EXPECT_THROW(VirtualMachineArgs::parse({"--pace"}), std::invalid_argument);
    auto path = std::filesystem::temp_directory_path() /
                ("tarvo-first-" + std::to_string(getpid()) + ".pbn");
    DealFile::writePbn(path, {makeHand(1), makeHand(2), makeHand(3)});
    auto args = VirtualMachineArgs::parse({"--verify", path.string(), "--first", "2"});
    EXPECT_THROW(VirtualMachineArgs::parse({"--verify", path.string(), "--first", "9"}),
                 std::invalid_argument);
    std::filesystem::remove(path);
    ASSERT_EQ(args.options.expected.size(), 2u);
    EXPECT_EQ(args.options.expected[0].number, 2);
}

TEST(DealFileTest, PbnWrittenIsReadBack) {
    auto path = std::filesystem::temp_directory_path() /
                ("tarvo-deals-" + std::to_string(getpid()) + ".pbn");
    std::vector<Hand> hands{makeHand(1), makeHand(2), makeHand(9)};
    DealFile::writePbn(path, hands);
    auto boards = DealFile::read(path);
    std::filesystem::remove(path);
    ASSERT_EQ(boards.size(), 3u);
    EXPECT_EQ(boards[2].number, 9);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(boards[i].pockets, PocketTable::fromHand(hands[i], false));
}

TEST(DealFileTest, PbnDealMayStartAtAnySeat) {
    auto boards = DealFile::parsePbn(
        "[Board \"4\"]\n[Deal \"W:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. "
        "...AKQJT98765432\"]\n");
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].number, 4);
    ASSERT_TRUE(boards[0].pockets.complete());
    EXPECT_EQ(boards[0].pockets.pocket(52), PocketTable::pocketOf(Seat::West));   // spades
    EXPECT_EQ(boards[0].pockets.pocket(30), PocketTable::pocketOf(Seat::North));  // hearts
    EXPECT_EQ(boards[0].pockets.pocket(14), PocketTable::pocketOf(Seat::East));   // diamonds
    EXPECT_EQ(boards[0].pockets.pocket(1), PocketTable::pocketOf(Seat::South));   // clubs
}

TEST(DealFileTest, BriRecordsNumberCardsFromTheOtherEnd) {
    std::string record;
    for (int file = 1; file <= 39; ++file)
        record += (file < 10 ? "0" : "") + std::to_string(file);
    record.resize(128, ' ');
    auto boards = DealFile::parseBri(record + record);
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[1].number, 2);
    ASSERT_TRUE(boards[0].pockets.complete()) << boards[0].pockets.problem();
    EXPECT_EQ(boards[0].pockets.pocket(52), PocketTable::pocketOf(Seat::North));  // file 01
    EXPECT_EQ(boards[0].pockets.pocket(53 - 14), PocketTable::pocketOf(Seat::East));
    EXPECT_EQ(boards[0].pockets.pocket(53 - 27), PocketTable::pocketOf(Seat::South));
    EXPECT_EQ(boards[0].pockets.pocket(53 - 39), PocketTable::pocketOf(Seat::South));
    EXPECT_EQ(boards[0].pockets.pocket(1), PocketTable::pocketOf(Seat::West));
}

}  // namespace
}  // namespace tarvo::test
