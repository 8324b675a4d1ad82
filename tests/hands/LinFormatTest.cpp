/*
 * Tests reading and writing LIN deal files. Parsing the GOOD.lin fixture must give the board
 * numbers and holdings, including voids, thirteen-card suits and a deal given with only three
 * hands. Writing must give one line per board that parses back to the same cards. Broken fixtures
 * and randomly damaged text must be refused with messages that start with "Line ". A LIN export of
 * an event must import back board for board, and the command line's export and import must handle
 * LIN, refusing a bad dealer and an unknown format name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "hands/BoardConditions.h"
#include "hands/HandExporter.h"
#include "hands/HandGenerator.h"
#include "hands/HandImporter.h"
#include "hands/LinFormat.h"
#include "hands/TransferFile.h"
#include "tests/app/CommandTestSupport.h"
#include "tests/hands/HandsTestSupport.h"

namespace tarvo {
namespace {

// Reads the fixture in binary so that carriage returns and any other bytes reach the parser
// untouched. A missing file gives an empty string plus a failed expectation.
std::string linFile(const std::string& name) {
    std::ifstream in(std::string(TARVO_TEST_DATA) + "/lin/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A seat's suit from the ace down, as the Hand record keeps it.
std::string holding(const Deal& deal, Seat seat, Suit suit) {
    Hand hand;
    deal.writeTo(hand);
    return hand.suit(seat, suit);
}

TEST(LinFormat, ReadsBoardsByNameWithVoidsLongSuitsAndALeftOutHand) {
    auto boards = LinFormat::parse(linFile("GOOD.lin"));
    ASSERT_TRUE(boards.ok()) << boards.error().text;
    ASSERT_EQ(boards.value().size(), 4u);
    std::vector<int> numbers;
    for (const PbnBoard& board : boards.value())
        numbers.push_back(board.number);
    // Board numbers come from the file, not from position, so the gap from 27 to 30 must survive.
    EXPECT_EQ(numbers, (std::vector<int>{25, 26, 27, 30}));

    // The first board gives each seat one whole suit of 13 cards.
    const Deal& solid = boards.value()[0].deal;
    EXPECT_EQ(holding(solid, Seat::South, Suit::Spades), "AKQJT98765432");
    EXPECT_EQ(holding(solid, Seat::West, Suit::Hearts), "AKQJT98765432");
    EXPECT_EQ(holding(solid, Seat::North, Suit::Diamonds), "AKQJT98765432");
    EXPECT_EQ(holding(solid, Seat::East, Suit::Clubs), "AKQJT98765432");
    EXPECT_EQ(holding(solid, Seat::East, Suit::Spades), "");

    const Deal& voids = boards.value()[1].deal;
    EXPECT_EQ(holding(voids, Seat::South, Suit::Hearts), "");
    EXPECT_EQ(holding(voids, Seat::North, Suit::Spades), "");
    EXPECT_EQ(holding(voids, Seat::East, Suit::Hearts), "2");
    EXPECT_EQ(holding(voids, Seat::East, Suit::Clubs), "9876543");

    // The fourth hand left out: East holds what the others do not.
    const Deal& threeHands = boards.value()[2].deal;
    EXPECT_EQ(holding(threeHands, Seat::West, Suit::Spades), "AKJT9876543");
    EXPECT_EQ(holding(threeHands, Seat::East, Suit::Spades), "");
    EXPECT_EQ(holding(threeHands, Seat::East, Suit::Hearts), "");
    // The left-out hand is filled with the 13 cards no other seat holds.
    EXPECT_EQ(threeHands.cards(Seat::East).size(), 13u);
    EXPECT_EQ(holding(threeHands, Seat::East, Suit::Diamonds), "543");
    EXPECT_EQ(holding(threeHands, Seat::East, Suit::Clubs), "QJT9876542");
}

TEST(LinFormat, WritesOneLineABoardThatViewersRead) {
    auto boards = LinFormat::parse(linFile("GOOD.lin"));
    ASSERT_TRUE(boards.ok()) << boards.error().text;
    const std::string text = LinFormat::write(boards.value());
    std::istringstream lines(text);
    std::vector<std::string> written;
    for (std::string line; std::getline(lines, line);)
        written.push_back(line);
    ASSERT_EQ(written.size(), 4u);
    // The whole first line is pinned. Board 25 has "md|3", the four hands each written as S, H, D,
    // C with voids left empty, and "sv|e".
    EXPECT_EQ(written[0],
              "qx|o25|md|3SAKQJT98765432HDC,SHAKQJT98765432DC,SHDAKQJT98765432C,"
              "SHDCAKQJT98765432|rh||ah|Board 25|sv|e|pg||");
    // Dealer and vulnerability follow the board number: 26 East, both; 30 East, none.
    EXPECT_NE(written[1].find("md|4S"), std::string::npos);
    EXPECT_NE(written[1].find("|sv|b|"), std::string::npos);
    EXPECT_NE(written[3].find("|ah|Board 30|sv|o|"), std::string::npos);
    // Its md field must start at offset 7, right after the 7 characters of "qx|o27|".
    EXPECT_EQ(written[2].find("md|1SQHAKQJT98765DCAK,SAKJT9876543HD2C3,S2H432DAKQJT9876C,"
                              "SHD543CQJT9876542|"),
              7u);

    // Parsing the written text again must give the same numbers and the same cards in every seat.
    auto again = LinFormat::parse(text);
    ASSERT_TRUE(again.ok()) << again.error().text;
    ASSERT_EQ(again.value().size(), boards.value().size());
    for (std::size_t i = 0; i < boards.value().size(); ++i) {
        EXPECT_EQ(again.value()[i].number, boards.value()[i].number);
        for (Seat seat : kRecordSeatOrder)
            EXPECT_EQ(again.value()[i].deal.cards(seat), boards.value()[i].deal.cards(seat));
    }
}

TEST(LinFormat, RefusesBrokenFilesNamingLineBoardAndReason) {
    std::istringstream lines(linFile("rejected.txt"));
    int cases = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        ++cases;
        // Each row is file|expected message.
        const auto bar = line.find('|');
        const std::string file = line.substr(0, bar);
        const std::string message = line.substr(bar + 1);
        auto boards = LinFormat::parse(linFile(file));
        // This message comes from the importer after parsing, so the parser itself must succeed
        // here with an empty list.
        if (message == "The file holds no deals.") {  // the importer's own check
            ASSERT_TRUE(boards.ok()) << file;
            EXPECT_TRUE(boards.value().empty()) << file;
            continue;
        }
        ASSERT_FALSE(boards.ok()) << file;
        EXPECT_EQ(boards.error().text, message) << file;
    }
    // The row count is checked so that a missing or truncated rejected.txt, which would read as
    // empty, cannot pass with zero cases.
    EXPECT_GE(cases, 15);
}

class LinFilesTest : public testing::StoreFixture {
  protected:
    // Boards 25, 26, 27, 31 and 40 of an event, dealt at random.
    std::int32_t eventFrom25() {
        // The event claims 40 boards but only five hands are stored, starting at 25 with gaps,
        // dealt from seed 11.
        const auto event = addEvent("Late start", 40);
        testing::RepeatableRandom random(11);
        HandGenerator generator(*store, random);
        std::vector<Hand> hands;
        for (int number : {25, 26, 27, 31, 40}) {
            Hand hand;
            hand.event = event;
            setBoard(hand, number);
            generator.ShuffleDeal(hand);
            hands.push_back(hand);
        }
        EXPECT_TRUE(store->hands().insertAll(hands).ok());
        return event;
    }

    testing::TempFolder out;
};

TEST_F(LinFilesTest, ExportThenImportGivesTheSameBoards) {
    const auto event = eventFrom25();
    auto exported =
        HandExporter(*store).exportEvent(event, out.path(), "late", DealFileFormat::Lin);
    ASSERT_TRUE(exported.ok()) << exported.error().text;
    // The exported file gets the upper-case ".LIN" extension, and only the five stored boards are
    // written.
    EXPECT_EQ(exported.value().destination.filename(), "late.LIN");
    EXPECT_EQ(exported.value().boards, 5);

    auto imported = HandImporter(*store, 80000).importFile(exported.value().destination);
    ASSERT_TRUE(imported.ok()) << imported.error().text;
    auto expected = store->hands().ofEvent(event);
    const auto actual = store->hands().ofEvent(imported.value().event);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The imported copy belongs to a new event, so each expected hand is given that event
        // before the whole records are compared.
        expected[i].event = imported.value().event;
        EXPECT_EQ(actual[i], expected[i]) << "board " << expected[i].number;
    }
    // The new event records 40 boards, the highest board number, not the five boards present.
    EXPECT_EQ(store->events().fetch(imported.value().event)->boards, 40);
}

TEST_F(LinFilesTest, ABrokenFileIsRefusedWithItsLineAndLeavesTheStoreAsItWas) {
    const auto eventsBefore = store->events().byNumber().size();
    const auto file = out / "broken.lin";
    // GOOD.lin is followed by VUL.lin, so the reported line is counted through the joined text.
    ASSERT_TRUE(writeWholeFile(file, linFile("GOOD.lin") + linFile("VUL.lin")).ok());
    auto imported = HandImporter(*store, 80000).importFile(file);
    ASSERT_FALSE(imported.ok());
    EXPECT_EQ(imported.error().title, "Import a .LIN File");
    EXPECT_EQ(imported.error().text,
              "Cannot import " + file.string() +
                  ". Line 8: board 25 has North-South vulnerable in sv, but on board 25 East-West "
                  "is.");
    // The refusal must leave the event count as it was, so nothing from the good part is kept.
    EXPECT_EQ(store->events().byNumber().size(), eventsBefore);
}

TEST(LinFormat, DamagedFilesAreReadOrRefusedWithTheirLine) {
    const std::string good = linFile("GOOD.lin");
    testing::RepeatableRandom random(21);
    // The damage uses bytes that matter to LIN: bars, commas, suit and rank letters, digits, a
    // blank, CR and LF, one high byte, and the letters of "md".
    const std::string bytes = "|,SHDCAKQJT9876543210 \r\n\x80md";
    int refused = 0;
    // Each of 3000 seeded rounds makes one to three changes: overwrite a byte, erase 1–20 bytes,
    // or insert one byte.
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = good;
        for (int change = random.uniform(1, 3); change > 0; --change) {
            const auto at = random.uniform(0, static_cast<std::uint32_t>(damaged.size() - 1));
            switch (random.uniform(0, 2)) {
                case 0:
                    damaged[at] = bytes[random.uniform(0, bytes.size() - 1)];
                    break;
                case 1:
                    damaged.erase(at, random.uniform(1, 20));
                    break;
                default:
                    damaged.insert(at, 1, bytes[random.uniform(0, bytes.size() - 1)]);
            }
        }
        auto boards = LinFormat::parse(damaged);
        // A refusal must name its line. Any accepted board must carry a number from 1 to 999 and
        // exactly 52 cards.
        if (!boards) {
            ++refused;
            EXPECT_EQ(boards.error().text.rfind("Line ", 0), 0u) << boards.error().text;
            continue;
        }
        for (const PbnBoard& board : boards.value()) {
            EXPECT_TRUE(board.number >= 1 && board.number <= 999);
            std::size_t cards = 0;
            for (Seat seat : kRecordSeatOrder)
                cards += board.deal.cards(seat).size();
            EXPECT_EQ(cards, 52u);
        }
    }
    // More than half of the rounds must be refused, which shows that damage is noticed rather than
    // read past.
    EXPECT_GT(refused, 1500);
}

TEST(LinCommands, ExportAndImportByTheCommandLine) {
    testing::CommandRunner tarvo;
    ASSERT_EQ(tarvo.run({"event", "add", "Night", "--category", "2", "--boards", "6"}).exitCode, 0);
    const auto folder = tarvo.folder / "out";
    std::filesystem::create_directories(folder);
    const auto exported =
        tarvo.run({"export", "1", "--folder", folder.string(), "--format", "lin"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // The export prints the destination path. The file has one line per board, six in all, and
    // starts with board 1 dealt by "md|3".
    EXPECT_EQ(exported.out, (folder / "Night.LIN").string() + "\n");
    const std::string text = readWholeFile(folder / "Night.LIN").value();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6);
    EXPECT_EQ(text.rfind("qx|o1|md|3S", 0), 0u) << text;

    // The set is the event's own: importing it again is a repeat the director confirms.
    const auto imported =
        tarvo.run({"import", (folder / "Night.LIN").string(), "--allow-repeat"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // The first 27 characters are "Found", four blanks, "6", " hands to import" and the newline.
    EXPECT_EQ(imported.out.substr(0, 27), "Found    6 hands to import\n");

    const auto refused = tarvo.run({"import", std::string(TARVO_TEST_DATA) + "/lin/DEALER.lin"});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.err.find("DEALER.lin. Line 1: board 25 is dealt by South in md, but the "
                               "dealer of board 25 is North."),
              std::string::npos)
        << refused.err;
    // An unknown format name must be refused with a list of the accepted ones.
    const auto wrongFormat = tarvo.run({"export", "1", "--format", "lnx"});
    EXPECT_NE(wrongFormat.err.find("bri, pbn, dup, dge or lin"), std::string::npos);
}

}  // namespace
}  // namespace tarvo
