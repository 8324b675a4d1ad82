/*
 * Tests the round trip of an event's boards through deal files. HandExporter writes an event to a
 * folder in .BRI or .PBN form and records the file name on the event. HandImporter reads such a
 * file into a new event, reports progress lines through onAdvise and names the event after the
 * file. Before each test the fixture adds category 1, described as Imported; it deals events with
 * HandGenerator seeded by the board count and compares the boards field by field. Other tests
 * check the name helpers, the cases in rejected.txt, the work file in the store folder, and that
 * failures create nothing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "hands/BriFormat.h"
#include "hands/DealFileNames.h"
#include "hands/HandExporter.h"
#include "hands/HandGenerator.h"
#include "hands/HandImporter.h"
#include "hands/TransferFile.h"
#include "tests/hands/HandsTestSupport.h"

namespace tarvo {
namespace {

// This date is given to every import, and the round trip expects to find it on the new event.
constexpr std::int32_t kImportDate = 82000;

std::filesystem::path testFile(const std::string& relative) {
    return std::filesystem::path(TARVO_TEST_DATA) / relative;
}

// Reads in binary, so the 128-byte records and their NUL padding compare byte for byte.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The result drops folders, whether split by slashes or backslashes, drops the extension and
// trailing spaces, and keeps only the last eight characters: MYLONGNAME1 gives ONGNAME1.
TEST(DealFileNames, BareImportName) {
    EXPECT_EQ(bareImportName("C:\\DEALS\\X1.BRI"), "X1");
    EXPECT_EQ(bareImportName("C:\\STUFF\\DEALS01.BRI"), "DEALS01");
    EXPECT_EQ(bareImportName("C:\\STUFF\\MYLONGNAME1.BRI"), "ONGNAME1");
    EXPECT_EQ(bareImportName("/home/td/deals/7NOV.BRI  "), "7NOV");
    EXPECT_EQ(bareImportName("a/b/c.pbn"), "c");
    EXPECT_EQ(bareImportName("NOEXT"), "NOEXT");
    EXPECT_EQ(bareImportName(""), "");
}

TEST(DealFileNames, BuildExportName) {
    // A blank name falls back to the event name, and a leading non-letter becomes A: 9X.Y gives AX
    // and 1st Club Night! gives AstClubN. Path characters in a given name are dropped, results
    // keep at most eight characters, and both names empty give Deals.
    EXPECT_EQ(BuildExportName("", "Club Night 3"), "ClubNigh");
    EXPECT_EQ(BuildExportName("   ", "Club Night 3"), "ClubNigh");
    EXPECT_EQ(BuildExportName("9X.Y", "Club Night 3"), "AX");
    EXPECT_EQ(BuildExportName("deals.bri", "x"), "deals");
    EXPECT_EQ(BuildExportName("../../etc/passwd", "x"), "Aetcpass");
    EXPECT_EQ(BuildExportName("", "1st Club Night!"), "AstClubN");
    EXPECT_EQ(BuildExportName("", ""), "Deals");
}

class ImportExportTest : public testing::StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // This becomes category 1, whose description the importer quotes in its success message.
        Category imported;
        imported.description = "Imported";
        ASSERT_TRUE(store->categories().insert(imported).ok());
    }

    std::int32_t generatedEvent(const std::string& name, int boards) {
        const auto event = addEvent(name, boards);
        // Seeding with the board count makes each event's deals repeatable.
        testing::RepeatableRandom random(static_cast<std::uint64_t>(boards));
        EXPECT_TRUE(HandGenerator(*store, random).GenerateHands(event).ok());
        return event;
    }

    Result<ImportOutcome> import(const std::filesystem::path& file) {
        HandImporter importer(*store, kImportDate);
        importer.onAdvise([this](const std::string& line) { advice.push_back(line); });
        return importer.importFile(file);
    }

    void expectSameBoards(std::int32_t original, std::int32_t copy) {
        auto expected = store->hands().ofEvent(original);
        const auto actual = store->hands().ofEvent(copy);
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Only the event number may differ, so the expected boards take the copy's number
            // before the field-by-field comparison.
            expected[i].event = copy;
            EXPECT_EQ(actual[i], expected[i]) << "board " << i + 1;
        }
    }

    std::vector<std::string> advice;
    testing::TempFolder outFolder;
};

TEST_F(ImportExportTest, BriRoundTripKeepsEveryHandField) {
    const auto event = generatedEvent("Club Night 3", 24);
    auto exported =
        HandExporter(*store).exportEvent(event, outFolder.path(), "", DealFileFormat::Bri);
    ASSERT_TRUE(exported.ok()) << exported.error().text;
    const auto file = outFolder / "ClubNigh.BRI";
    EXPECT_EQ(exported.value().destination, file);
    EXPECT_EQ(exported.value().title, " Transfer Successful");
    EXPECT_EQ(exported.value().message, " File saved as|" + file.string());
    EXPECT_EQ(store->events().fetch(event)->fileName, "ClubNigh");

    const std::string bytes = readBytes(file);
    ASSERT_EQ(bytes.size(), 3072u);
    // The export also leaves the same bytes in the work file in the store folder.
    EXPECT_EQ(readBytes(TransferFile(store->folder()).path()), bytes);
    for (std::size_t r = 0; r < 24; ++r) {
        const std::string record = bytes.substr(r * 128, 128);
        // Each 128-byte record holds digits in its first 78 bytes, then 32 spaces and 18 NULs.
        EXPECT_EQ(record.find_first_not_of("0123456789"), 78u);
        EXPECT_EQ(record.substr(78, 32), std::string(32, ' '));
        EXPECT_EQ(record.substr(110), std::string(18, '\0'));
    }
    // Each hand from its highest card (the ace of spades is 01) to its lowest (the two of
    // clubs is 52).
    const Hand first = *store->hands().fetch(event, 1);
    // A stored card number n is written as 53 − n, so the file's first card pairs with the end of
    // North's string and bytes 76 to 77 pair with the start of South's.
    EXPECT_EQ(std::stoi(bytes.substr(0, 2)), 53 - std::stoi(first.north.substr(24)));
    EXPECT_EQ(std::stoi(bytes.substr(76, 2)), 53 - std::stoi(first.south.substr(0, 2)));

    auto imported = import(file);
    ASSERT_TRUE(imported.ok()) << imported.error().text;
    EXPECT_EQ(advice, std::vector<std::string>{"Found   24 hands to import"});
    EXPECT_EQ(imported.value().message,
              "File Successfully Imported. Assigned to Category :Imported");
    const Event made = *store->events().fetch(imported.value().event);
    // The new event follows the exported one, takes the file's name for both name and file name,
    // and gets placeholder description and sponsor text.
    EXPECT_EQ(made.event, event + 1);
    EXPECT_EQ(made.category, 1);
    EXPECT_EQ(made.name, "ClubNigh");
    EXPECT_EQ(made.fileName, "ClubNigh");
    EXPECT_EQ(made.boards, 24);
    EXPECT_EQ(made.date, kImportDate);
    EXPECT_EQ(made.description, "Add details here");
    EXPECT_EQ(made.sponsor, "Add details here or delete this");
    expectSameBoards(event, made.event);
}

TEST_F(ImportExportTest, PbnRoundTripKeepsEveryHandField) {
    const auto event = generatedEvent("Pairs", 24);
    auto exported =
        HandExporter(*store).exportEvent(event, outFolder.path(), "teams", DealFileFormat::Pbn);
    ASSERT_TRUE(exported.ok()) << exported.error().text;
    EXPECT_EQ(exported.value().destination, outFolder / "teams.PBN");
    EXPECT_EQ(store->events().fetch(event)->fileName, "teams");

    auto imported = import(outFolder / "teams.PBN");
    ASSERT_TRUE(imported.ok()) << imported.error().text;
    // Named after the file's Event tag, which the exported event already holds.
    EXPECT_EQ(store->events().fetch(imported.value().event)->name,
              "Pairs This name already exists");
    expectSameBoards(event, imported.value().event);
}

TEST_F(ImportExportTest, SameNameGetsTheSuffix) {
    const auto file = testFile("bri/FOUR.BRI");
    std::vector<std::string> names;
    // Each repeat import of the same file name takes the suffix, then the suffix with 2.
    for (int i = 0; i < 3; ++i) {
        auto imported = import(file);
        ASSERT_TRUE(imported.ok()) << imported.error().text;
        names.push_back(imported.value().eventName);
        EXPECT_EQ(imported.value().boards, 4);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"FOUR", "FOUR This name already exists",
                                               "FOUR This name already exists 2"}));
    EXPECT_EQ(store->events().fetch(1)->name, "FOUR");  // empty file: event 1
}

TEST_F(ImportExportTest, RejectedFilesCreateNothing) {
    for (const std::string folder : {"bri", "pbn"}) {
        // Each line of rejected.txt is file|reason, and lines starting with # are skipped. The
        // error must read Cannot import, the file and the reason, under the format's own title; no
        // file in the list may leave an event or a hand behind.
        std::ifstream cases(testFile(folder + "/rejected.txt"));
        for (std::string line; std::getline(cases, line);) {
            if (line.empty() || line[0] == '#')
                continue;
            const auto bar = line.find('|');
            const auto file = testFile(folder + "/" + line.substr(0, bar));
            auto imported = import(file);
            ASSERT_FALSE(imported.ok()) << line;
            EXPECT_EQ(imported.error().text,
                      "Cannot import " + file.string() + ". " + line.substr(bar + 1));
            EXPECT_EQ(imported.error().title,
                      folder == "bri" ? "Import a .BRI File" : "Import a .PBN File");
        }
    }
    EXPECT_EQ(store->events().count(), 0);
    EXPECT_EQ(store->hands().count(), 0);
}

TEST_F(ImportExportTest, FoundLineComesBeforeTheVerdict) {
    ASSERT_FALSE(import(testFile("bri/EMPTY.BRI")).ok());
    ASSERT_FALSE(import(testFile("bri/SHORT.BRI")).ok());
    // The Found line comes even for a file that is then refused, with the count right-aligned, so
    // 0 and 24 fill the same width.
    EXPECT_EQ(advice, (std::vector<std::string>{"Found    0 hands to import",
                                                "Found    1 hands to import"}));
}

TEST_F(ImportExportTest, ImportingTheWorkFileItselfKeepsIt) {
    // When the work file itself is imported it must keep its content, and the event takes its
    // name, Trans.
    const auto work = TransferFile(store->folder()).path();
    std::filesystem::copy_file(testFile("bri/FOUR.BRI"), work);
    auto imported = import(work);
    ASSERT_TRUE(imported.ok()) << imported.error().text;
    EXPECT_EQ(imported.value().boards, 4);
    EXPECT_EQ(imported.value().eventName, "Trans");
    EXPECT_EQ(readBytes(work), readBytes(testFile("bri/FOUR.BRI")));
}

TEST_F(ImportExportTest, MoreThan999BoardsAreRefused) {
    std::string bytes;
    const std::string record = readBytes(testFile("bri/ANYORDER.BRI"));
    // 1000 copies of ANYORDER.BRI pass the 999-board limit, which the importer refuses before
    // creating an event.
    for (int i = 0; i < 1000; ++i)
        bytes += record;
    const auto file = outFolder / "BIG.BRI";
    std::ofstream(file, std::ios::binary) << bytes;
    auto imported = import(file);
    ASSERT_FALSE(imported.ok());
    EXPECT_NE(imported.error().text.find("at most 999 boards"), std::string::npos);
    EXPECT_EQ(store->events().count(), 0);
}

TEST_F(ImportExportTest, MissingFileAndStuckWorkFileAreReported) {
    EXPECT_FALSE(import(outFolder / "NONE.BRI").ok());
    EXPECT_FALSE(import(outFolder / "NONE.pbn").ok());

    const auto work = TransferFile(store->folder()).path();
    // A folder standing where the work file goes blocks the import, which then reports the
    // read-only title and creates nothing.
    std::filesystem::create_directories(work / "in-the-way");
    auto imported = import(testFile("bri/FOUR.BRI"));
    ASSERT_FALSE(imported.ok());
    EXPECT_EQ(imported.error().title, "Read Only Attribute set");
    EXPECT_EQ(imported.error().text, "Check the Trans.asc File");
    EXPECT_EQ(store->events().count(), 0);
}

TEST_F(ImportExportTest, WithoutCategoryOneTheMessageSaysSo) {
    // Without category 1 the message gives the number with an empty description; board 3 of
    // MIXED.pbn checks dealer, vulnerability and a 13-card suit.
    ASSERT_TRUE(store->categories().remove(1).ok());
    auto imported = import(testFile("pbn/MIXED.pbn"));
    ASSERT_TRUE(imported.ok()) << imported.error().text;
    EXPECT_EQ(imported.value().message, "File Successfully Imported. Assigned to Category #1:");
    EXPECT_EQ(imported.value().boards, 3);
    const Hand third = *store->hands().fetch(imported.value().event, 3);
    EXPECT_EQ(third.dealer, "S");
    EXPECT_EQ(third.vul, "E/W");
    EXPECT_EQ(third.wh, "AKQJT98765432");
}

TEST_F(ImportExportTest, ExportFailuresAreReported) {
    const auto event = generatedEvent("Broken", 2);
    auto missingFolder =
        HandExporter(*store).exportEvent(event, outFolder / "absent", "", DealFileFormat::Bri);
    EXPECT_FALSE(missingFolder.ok());
    EXPECT_FALSE(HandExporter(*store)
                     .exportEvent(event, outFolder / "absent", "", DealFileFormat::Pbn)
                     .ok());
    EXPECT_FALSE(
        HandExporter(*store).exportEvent(999, outFolder.path(), "", DealFileFormat::Bri).ok());

    Hand damaged = *store->hands().fetch(event, 2);
    // Giving East North's first card makes board 2 unwritable, so the export is refused with the
    // board named and no file is left.
    damaged.east.replace(0, 2, damaged.north.substr(0, 2));
    ASSERT_TRUE(store->hands().update(damaged).ok());
    auto refused =
        HandExporter(*store).exportEvent(event, outFolder.path(), "", DealFileFormat::Bri);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().text.rfind("Board 2 cannot be exported: The ", 0), 0u)
        << refused.error().text;
    EXPECT_FALSE(std::filesystem::exists(outFolder / "Broken.BRI"));
}

TEST_F(ImportExportTest, OnlyAWrittenFileChangesTheEventsFileName) {
    const auto event = generatedEvent("Club Night 3", 4);
    const std::string before = store->events().fetch(event)->fileName;
    HandExporter exporter(*store);
    // Refused: no folder, a file of another event, a board that cannot be written.
    EXPECT_FALSE(
        exporter.exportEvent(event, outFolder / "absent", "Gone", DealFileFormat::Pbn).ok());
    // A file already there that this event did not write blocks the name Taken.
    std::ofstream(outFolder / "Taken.BRI") << "another club's deals";
    EXPECT_FALSE(exporter.exportEvent(event, outFolder.path(), "Taken", DealFileFormat::Bri).ok());
    EXPECT_EQ(store->events().fetch(event)->fileName, before);

    // A change another window made meanwhile stays: only the file name is written.
    Event renamed = *store->events().fetch(event);
    renamed.description = "Changed elsewhere";
    ASSERT_TRUE(store->events().update(renamed).ok());
    ASSERT_TRUE(exporter.exportEvent(event, outFolder.path(), "Week12", DealFileFormat::Bri).ok());
    EXPECT_EQ(store->events().fetch(event)->fileName, "Week12");
    EXPECT_EQ(store->events().fetch(event)->description, "Changed elsewhere");
}

}  // namespace
}  // namespace tarvo
