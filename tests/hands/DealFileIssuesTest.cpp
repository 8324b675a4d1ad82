/*
 * These tests write, read and refuse deal files through the store. Events are generated or
 * hand-built, exported with HandExporter and read back with HandImporter. The board contents,
 * event names, board numbers and exact error texts are then compared. The fixture keeps one
 * temporary output folder: every export lands there, and files for import are written there first.
 * Several tests depend on order. The first import of a name takes it as it stands, and a later
 * import of the same name gets a suffix. Refused imports must leave no event or hand behind.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "hands/BriFormat.h"
#include "hands/DgeFormat.h"
#include "hands/DoubleDummyAnalyser.h"
#include "hands/DupFormat.h"
#include "hands/HandExporter.h"
#include "hands/HandGenerator.h"
#include "hands/HandImporter.h"
#include "hands/PbnFormat.h"
#include "hands/TransferFile.h"
#include "tests/hands/HandsTestSupport.h"

namespace tarvo {
namespace {

// Any read failure ends the test through value(), instead of comparing against empty bytes.
std::string readBytes(const std::filesystem::path& path) {
    return readWholeFile(path).value();
}

class DealFilesTest : public testing::StoreFixture {
  protected:
    // A fixed seed of 3 by default, so the generated deals, and any bytes compared from them, are
    // the same on every run.
    std::int32_t generatedEvent(const std::string& name, int boards, std::uint64_t seed = 3) {
        const auto event = addEvent(name, boards);
        testing::RepeatableRandom random(seed);
        EXPECT_TRUE(HandGenerator(*store, random).GenerateHands(event).ok());
        return event;
    }

    Result<ExportOutcome> exportAs(std::int32_t event, DealFileFormat format,
                                   std::string_view name = "", bool replace = false) {
        // An empty name leaves the exporter to choose the file name. The round-trip test expects
        // "Club Night" to become ClubNigh.DUP.
        return HandExporter(*store).exportEvent(event, out.path(), name, format, replace);
    }

    Result<ImportOutcome> import(const std::filesystem::path& file) {
        return HandImporter(*store, 80000).importFile(file);
    }

    // Every card form of every board equal, board numbers included.
    void expectSameBoards(std::int32_t original, std::int32_t copy) {
        auto expected = store->hands().ofEvent(original);
        const auto actual = store->hands().ofEvent(copy);
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // The copy lives under a different event number, so the expected hand takes the copy's
            // event before the whole Hand is compared.
            expected[i].event = copy;
            EXPECT_EQ(actual[i], expected[i]) << "board " << expected[i].number;
        }
    }

    std::filesystem::path writeFile(const std::string& name, std::string_view bytes) {
        const auto file = out / name;
        EXPECT_TRUE(writeWholeFile(file, bytes).ok());
        return file;
    }

    testing::TempFolder out;
};

TEST_F(DealFilesTest, DupAndDgeRoundTrips) {
    const auto event = generatedEvent("Club Night", 24);
    auto dup = exportAs(event, DealFileFormat::Dup);
    ASSERT_TRUE(dup.ok()) << dup.error().text;
    // The default file name takes the event name without its space, cut to eight characters: "Club
    // Night" becomes ClubNigh.
    EXPECT_EQ(dup.value().destination, out / "ClubNigh.DUP");
    const std::string dupBytes = readBytes(dup.value().destination);
    // The exporter writes fixed-length records with no header: 156 bytes per board for DUP and 128
    // for DGE. Here that is 24 × 156 and 24 × 128.
    ASSERT_EQ(dupBytes.size(), 24u * 156u);
    auto dge = exportAs(event, DealFileFormat::Dge);
    ASSERT_TRUE(dge.ok()) << dge.error().text;
    const std::string dgeBytes = readBytes(dge.value().destination);
    ASSERT_EQ(dgeBytes.size(), 24u * 128u);

    // The DUP record is the BRI record's cards, the DGE record's hands and the set.
    const std::string bri =
        BriFormat::write({Deal::fromHand(*store->hands().fetch(event, 1)).value()});
    // A DUP record is three parts. Bytes 0-77 are the card numbers, as in BRI. Bytes 78-145 are
    // the four DGE hands. The last 10 bytes hold the set part, which names boards 1 to 24.
    EXPECT_EQ(dupBytes.substr(0, 78), bri.substr(0, 78));
    EXPECT_EQ(dupBytes.substr(78, 68), dgeBytes.substr(0, 68));
    EXPECT_EQ(dupBytes.substr(146, 10), "YN1  1 24 ");
    // The DGE record pads the 68 bytes of hands with 60 spaces. Each hand starts with marker byte
    // 6, which makes the first byte 6 and gives four 5 bytes in total.
    EXPECT_EQ(dgeBytes.substr(68, 60), std::string(60, ' '));
    EXPECT_EQ(dgeBytes[0], '\x06');
    EXPECT_EQ(std::count(dgeBytes.begin(), dgeBytes.begin() + 68, '\x05'), 4);

    std::vector<std::string> names;
    for (const auto& file : {dup.value().destination, dge.value().destination}) {
        auto imported = import(file);
        ASSERT_TRUE(imported.ok()) << file << ": " << imported.error().text;
        names.push_back(imported.value().eventName);
        expectSameBoards(event, imported.value().event);
    }
    // Both imports read the same stored name. The second, DGE, import finds ClubNigh taken and
    // gets the suffix.
    EXPECT_EQ(names, (std::vector<std::string>{"ClubNigh", "ClubNigh This name already exists"}));
}

TEST_F(DealFilesTest, DupKeepsItsBoardNumbersAndHoldsAtMost99) {
    const Deal deal = testing::suitPerSeatDeal();
    auto written = DupFormat::write({{25, deal}, {26, deal}, {27, deal}});
    ASSERT_TRUE(written.ok());
    // The set part carries the first and last board numbers, 25 and 27. On import, the event gets
    // 27 boards and board 25 keeps its number.
    EXPECT_EQ(written.value().substr(146, 10), "YN25 1 27 ");
    auto imported = import(writeFile("LATE.DUP", written.value()));
    ASSERT_TRUE(imported.ok()) << imported.error().text;
    EXPECT_EQ(store->events().fetch(imported.value().event)->boards, 27);
    const Hand first = *store->hands().ofEvent(imported.value().event).begin();
    EXPECT_EQ(first.number, 25);
    // The dealer and vulnerability follow board 25's number, not its position in the file.
    EXPECT_EQ(first.dealer, "N");
    EXPECT_EQ(first.vul, "E/W");

    std::vector<PbnBoard> hundred;
    for (int board = 1; board <= 100; ++board)
        hundred.push_back({board, deal});
    // A hundred boards are refused and 99 are accepted. Exporting a 100-board event fails the same
    // way and leaves no file.
    auto refused = DupFormat::write(hundred);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().text.find("at most 99"), std::string::npos);
    hundred.pop_back();
    EXPECT_TRUE(DupFormat::write(hundred).ok());

    const auto big = generatedEvent("Big", 100);
    auto exported = exportAs(big, DealFileFormat::Dup);
    ASSERT_FALSE(exported.ok());
    EXPECT_EQ(exported.error().text,
              "The event has 100 boards; a DUP file holds at most 99. Export it as BRI, DGE or "
              "PBN instead.");
    EXPECT_FALSE(std::filesystem::exists(out / "Big.DUP"));
}

// Each case changes one thing in a valid two-board file. Import must refuse the whole file with
// the exact message, and store nothing.
TEST_F(DealFilesTest, MalformedDupAndDgeFilesAreRefusedWhole) {
    const Deal deal = testing::suitPerSeatDeal();
    const std::string dup = DupFormat::write({{1, deal}, {2, deal}}).value();
    const std::string dge = DgeFormat::write({deal, deal});
    // The same deal with the aces of clubs and spades changing hands.
    DealBuilder builder;
    for (int number = 1; number <= Card::kCount; ++number) {
        // Card numbers 13 and 52 trade places. Numbers 1-13 go to North, 14-26 to South, 27-39 to
        // West and 40-52 to East.
        const int card = number == 13 ? 52 : number == 52 ? 13 : number;
        const Seat holders[] = {Seat::North, Seat::South, Seat::West, Seat::East};
        builder.place(holders[(number - 1) / 13], *Card::fromNumber(card));
    }
    const Deal swapped = builder.build().value();
    const auto changed = [](std::string bytes, std::size_t at, std::string_view with) {
        bytes.replace(at, with.size(), with);
        return bytes;
    };
    struct Case {
        std::string name;
        std::string bytes;
        std::string message;
    };
    // The offsets are byte positions. 156 starts DUP board 2, and 146 starts the set part.
    // Position 146+7 is the last board number, so COUNT.DUP claims three boards. Position 156+4 is
    // North's third card in board 2. SHORT.DUP's 200 bytes leave 44 of board 2. In DGE, 128 starts
    // board 2, offset 4 is North's club ace, and offset 5 is the king. SHORT.DGE's 130 bytes leave
    // 2 bytes of board 2.
    const std::vector<Case> cases{
        {"SHORT.DUP", dup.substr(0, 200), "Board 2: the file ends after 44 of its 156 bytes."},
        {"SET.DUP", changed(dup, 156 + 146, "X"),
         "Board 2: the set part \"XN1  1 2  \" does not start with two Y or N answers."},
        {"COUNT.DUP", changed(changed(dup, 146 + 7, "3"), 156 + 146 + 7, "3"),
         "Board 2: the set names boards 1 to 3 but the file has 2 records."},
        {"CARDS.DUP", changed(dup, 156 + 4, "53"),
         "Board 2: North's card 3 (bytes 5-6) reads \"53\", not a card number 01 to 52."},
        {"DIFFER.DUP",
         dup.substr(0, 78) + DgeFormat::write({swapped}).substr(0, 68) + dup.substr(146),
         "Board 1: the card numbers and the suit letters give different deals."},
        {"EMPTY.DUP", "", "The file holds no deals."},
        {"MARKER.DGE", changed(dge, 128, "S"),
         "Board 2: North's hand \"S\\x03\\x04\\x05AKQJT98765432\" does not start with the spade "
         "marker."},
        {"RANK.DGE", changed(dge, 4, "1"),
         "Board 1: North's hand \"\\x06\\x03\\x04\\x051KQJT98765432\" has \"1\" among its clubs, "
         "which is no rank or suit marker."},
        {"TWICE.DGE", changed(dge, 5, "A"), "Board 1: The ace of clubs is held by North twice."},
        {"SHORT.DGE", dge.substr(0, 130), "Board 2: the file ends after 2 of its 128 bytes."},
    };
    for (const Case& c : cases) {
        const auto file = writeFile(c.name, c.bytes);
        auto imported = import(file);
        ASSERT_FALSE(imported.ok()) << c.name;
        EXPECT_EQ(imported.error().text, "Cannot import " + file.string() + ". " + c.message)
            << c.name;
    }
    // No case stores anything, and neither do the files refused before it.
    EXPECT_EQ(store->events().count(), 0);
    EXPECT_EQ(store->hands().count(), 0);
}

TEST_F(DealFilesTest, PbnImportKeepsTheBoardNumbers) {
    const auto game = [](int board, const Deal& deal) {
        return "[Event \"Late boards\"]\n[Board \"" + std::to_string(board) + "\"]\n[Deal \"" +
               PbnFormat::dealText(deal) + "\"]\n\n";
    };
    const Deal deal = testing::suitPerSeatDeal();
    auto imported = import(
        writeFile("late.pbn", game(25, deal) + game(26, deal) + game(28, deal) + game(27, deal)));
    ASSERT_TRUE(imported.ok()) << imported.error().text;
    const Event event = *store->events().fetch(imported.value().event);
    EXPECT_EQ(event.name, "Late boards");
    EXPECT_EQ(event.boards, 28);
    std::vector<std::string> boards;
    for (const Hand& hand : store->hands().ofEvent(event.event))
        boards.push_back(std::to_string(hand.number) + hand.dealer + hand.vul);
    // Dealer and vulnerability follow each board number: 25 is N and E/W, and 28 is W and N/S.
    EXPECT_EQ(boards, (std::vector<std::string>{"25NE/W", "26EAll", "27SNil", "28WN/S"}));

    const auto refusal = [this](const std::string& file, const std::string& reason) {
        return "Cannot import " + (out / file).string() + ". " + reason;
    };
    const auto twice =
        import(writeFile("twice.pbn", game(3, deal) + game(5, deal) + game(3, deal)));
    ASSERT_FALSE(twice.ok());
    EXPECT_EQ(twice.error().text,
              refusal("twice.pbn", "Line 10: board 3 comes a second time (first on line 2)."));
    const auto missing = import(
        writeFile("missing.pbn", game(1, deal) + "[Deal \"" + PbnFormat::dealText(deal) + "\"]\n"));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().text,
              refusal("missing.pbn",
                      "Line 5: the deal has no Board tag; every deal needs its board number."));
    const auto zero = import(writeFile("zero.pbn", game(0, deal)));
    ASSERT_FALSE(zero.ok());
    EXPECT_EQ(zero.error().text,
              refusal("zero.pbn", "Line 2: the Board tag \"0\" is not a board number 1 to 999."));
    // Only the first, well-formed import added an event. The three refused files added none.
    EXPECT_EQ(store->events().count(), 1);
}

TEST_F(DealFilesTest, PbnExportFormReadsBackWithItsNameAndTables) {
    const auto event = generatedEvent("Café Pairs", 4);
    DdsSolver solver;
    // Analysing before export gives each board a table and par result. These go out as the
    // analysis tags checked below.
    ASSERT_TRUE(DoubleDummyAnalyser(*store, solver).analyse(event).ok());
    const auto tables = DoubleDummyAnalyser::storedResults(*store, event);
    ASSERT_EQ(tables.size(), 4u);

    auto exported = exportAs(event, DealFileFormat::Pbn, "cafe");
    ASSERT_TRUE(exported.ok()) << exported.error().text;
    const std::string text = readBytes(exported.value().destination);
    // Latin-1, announced; the analysis tags after the mandatory ones, in alphabetical order.
    EXPECT_NE(text.find("charset=ISO-8859-1\r\n"), std::string::npos);
    // A name that fits Latin-1 is written in Latin-1, so é is the single byte E9.
    EXPECT_NE(text.find("[Event \"Caf\xE9 Pairs\"]"), std::string::npos);
    const auto result = text.find("[Result \"\"]");
    const auto tricks = text.find("[DoubleDummyTricks \"" + tables.at(1).table.hexText() + "\"]");
    const auto optimum = text.find("[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]");
    const auto score = text.find("[OptimumScore \"" + tables.at(1).par.scoreText() + "\"]");
    // The search for ParContract starts from OptimumScore's position, so the order check finds the
    // tag that follows it.
    const auto par = text.find("[ParContract \"", score);
    ASSERT_NE(tricks, std::string::npos) << text;
    EXPECT_LT(result, tricks);
    EXPECT_LT(tricks, optimum);
    EXPECT_LT(optimum, score);
    EXPECT_LT(score, par);
    EXPECT_NE(
        text.find("\r\nN NT " +
                  std::to_string(tables.at(1).table.tricks(Seat::North, Strain::NoTrump)) + "\r\n"),
        std::string::npos);

    // Read back: the same deals and tables, the name from the Event tag, nothing solved again.
    ASSERT_TRUE(store->events().remove(event).ok());
    auto imported = import(exported.value().destination);
    ASSERT_TRUE(imported.ok()) << imported.error().text;
    EXPECT_EQ(imported.value().eventName, "Café Pairs");
    const auto copy = DoubleDummyAnalyser::storedResults(*store, imported.value().event);
    ASSERT_EQ(copy.size(), 4u);
    for (int board = 1; board <= 4; ++board)
        EXPECT_EQ(copy.at(board), tables.at(board)) << board;

    // A name with no Latin-1 code goes out as UTF-8, said so, and comes back the same.
    const auto polish = generatedEvent("Łódź Open", 2);
    auto utf8 = exportAs(polish, DealFileFormat::Pbn, "lodz");
    ASSERT_TRUE(utf8.ok());
    const std::string utf8Text = readBytes(utf8.value().destination);
    EXPECT_NE(utf8Text.find("charset=UTF-8\r\n"), std::string::npos);
    EXPECT_NE(utf8Text.find("[Event \"Łódź Open\"]"), std::string::npos);
    // This event was never analysed, so its export has no analysis tags.
    EXPECT_EQ(utf8Text.find("DoubleDummyTricks"), std::string::npos);
    auto back = import(utf8.value().destination);
    ASSERT_TRUE(back.ok());
    // "Łódź Open" is still stored from the export, so the import's name gets the suffix.
    EXPECT_EQ(back.value().eventName, "Łódź Open This name already exists");
}

TEST_F(DealFilesTest, ExportNeverReplacesAnotherEventsFile) {
    const auto a = generatedEvent("Monday Pairs A", 2, 1);
    const auto b = generatedEvent("Monday Pairs B", 2, 2);
    auto first = exportAs(a, DealFileFormat::Bri);
    ASSERT_TRUE(first.ok());
    const std::string aBytes = readBytes(first.value().destination);

    HandExporter exporter(*store);
    // conflict gives no message for a file written for this same event. For another event's file,
    // it gives the refusal text that the export prepends to "Nothing was exported."
    EXPECT_FALSE(exporter.conflict(a, first.value().destination));
    const auto taken = exporter.conflict(b, first.value().destination);
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, "The file " + first.value().destination.string() +
                          " already exists and was not written for this event.");
    auto second = exportAs(b, DealFileFormat::Bri);
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error().text, *taken + " Nothing was exported.");
    EXPECT_EQ(readBytes(first.value().destination), aBytes);

    // The same event again replaces its own file; told to, another event replaces it too.
    EXPECT_TRUE(exportAs(a, DealFileFormat::Bri).ok());
    // The last argument asks to replace, which lets B overwrite A's file.
    ASSERT_TRUE(exportAs(b, DealFileFormat::Bri, "", true).ok());
    EXPECT_NE(readBytes(first.value().destination), aBytes);
    // Now it is B's file: A must ask.
    EXPECT_TRUE(exporter.conflict(a, first.value().destination));

    // A file of the same event changed since by someone else is not replaced unasked.
    std::ofstream(first.value().destination, std::ios::app) << "edited";
    // Appending changes the file's content, so even B, which wrote it, now gets a conflict.
    EXPECT_TRUE(exporter.conflict(b, first.value().destination));

    // A file the program did not write is never replaced unasked.
    writeFile("MondayPa.PBN", "my own notes");
    EXPECT_FALSE(exportAs(a, DealFileFormat::Pbn).ok());
    EXPECT_EQ(readBytes(out / "MondayPa.PBN"), "my own notes");

    // A replace that fails is a failure.
    std::filesystem::remove(out / "MondayPa.DGE");
    std::filesystem::create_directories(out / "MondayPa.DGE" / "in-the-way");
    auto failed = exportAs(a, DealFileFormat::Dge, "", true);
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().text.find("MondayPa.DGE"), std::string::npos);
}

// The event has zero boards. Every format is refused with the same text, and the output folder
// stays empty.
TEST_F(DealFilesTest, AnEventWithoutBoardsExportsNothing) {
    const auto empty = addEvent("Nothing yet", 0);
    for (const auto& info : dealFileFormats()) {
        auto exported = exportAs(empty, info.format);
        ASSERT_FALSE(exported.ok()) << info.name;
        EXPECT_EQ(exported.error().text,
                  "The event \"Nothing yet\" has no boards; nothing was exported.");
    }
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}

TEST(DealFileFormats, NamesAndExtensions) {
    // The format is chosen by extension, in any case. A file with no extension is read as BRI.
    EXPECT_EQ(dealFileFormats().size(), 5u);
    EXPECT_EQ(formatOfFile("a/b/X.LIN"), DealFileFormat::Lin);
    EXPECT_EQ(formatNamed("DUP"), DealFileFormat::Dup);
    EXPECT_EQ(formatNamed("zip"), std::nullopt);
    EXPECT_EQ(formatOfFile("a/b/X.dge"), DealFileFormat::Dge);
    EXPECT_EQ(formatOfFile("a/b/X.Pbn"), DealFileFormat::Pbn);
    EXPECT_EQ(formatOfFile("a/b/X"), DealFileFormat::Bri);
}

}  // namespace
}  // namespace tarvo
