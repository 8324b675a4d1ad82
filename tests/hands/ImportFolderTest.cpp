// The deal files of tests/hands/data/import: good ones that must import, bad ones that must be
// refused naming the file, the board and the reason; and what no folder can hold (pipes,
// folders, file names that are not UTF-8).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "data/NameKey.h"
#include "hands/DealFileNames.h"
#include "hands/DgeFormat.h"
#include "hands/DupFormat.h"
#include "hands/HandExporter.h"
#include "hands/HandGenerator.h"
#include "hands/HandImporter.h"
#include "hands/TextEncoding.h"
#include "hands/TransferFile.h"
#include "tests/hands/HandsTestSupport.h"

namespace tarvo {
namespace {

// Root of the import fixtures under the TARVO_TEST_DATA folder; the good and bad cases each sit in
// their own subfolder with a cases.txt that lists them.
const std::filesystem::path kImportData = std::filesystem::path(TARVO_TEST_DATA) / "import";

// One row of a cases file, split at each '|' into fields in file order.
struct Line {
    std::vector<std::string> fields;
};

// The "a|b|c" lines of a cases file, without comments.
std::vector<Line> caseLines(const std::filesystem::path& file) {
    // A missing file opens in a failed state, so the loop reads nothing and the expectation below
    // reports it.
    std::ifstream in(file);
    std::vector<Line> lines;
    for (std::string text; std::getline(in, text);) {
        if (text.empty() || text[0] == '#')
            continue;
        Line line;
        std::istringstream fields(text);
        // std::getline drops an empty last field, so "a|" gives one field, not two, and the
        // callers' size checks then fail.
        for (std::string field; std::getline(fields, field, '|');)
            line.fields.push_back(field);
        lines.push_back(std::move(line));
    }
    // This is EXPECT, not ASSERT, so an empty list is reported but the calling test goes on with
    // zero rows rather than stopping here.
    EXPECT_FALSE(lines.empty()) << file;
    return lines;
}

class ImportFolderTest : public testing::StoreFixture {
  protected:
    // Each call builds a fresh importer on the fixture's store, so nothing carries between imports
    // except what the store already holds.
    Result<ImportOutcome> import(const std::filesystem::path& file) {
        return HandImporter(*store, 80000).importFile(file);
    }

    // The exact refusal text: "Cannot import ", the full path, ". " and then the reason. For
    // example, file a.BRI with reason R gives "Cannot import a.BRI. R".
    std::string refusal(const std::filesystem::path& file, const std::string& reason) {
        return "Cannot import " + file.string() + ". " + reason;
    }

    // Holds the folders, pipes, copied files and exports that the tests make, apart from the
    // checked-in data.
    testing::TempFolder out;
};

TEST_F(ImportFolderTest, GoodFilesImportTwiceWithinTheNameWidth) {
    // Each row is file|event name|board count. Every file is imported twice so that the second
    // import meets the name the first one took.
    for (const Line& line : caseLines(kImportData / "good" / "cases.txt")) {
        ASSERT_EQ(line.fields.size(), 3u);
        const auto file = kImportData / "good" / line.fields[0];
        const std::string& name = line.fields[1];
        const int boards = std::stoi(line.fields[2]);
        SCOPED_TRACE(line.fields[0]);

        auto first = import(file);
        ASSERT_TRUE(first.ok()) << first.error().text;
        EXPECT_EQ(first.value().eventName, name);
        EXPECT_EQ(first.value().boards, boards);
        EXPECT_EQ(store->hands().countOfEvent(first.value().event), boards);

        // The same file again: the name is now taken, so the event must get takenName(name, 1),
        // still at most 50 characters, with all boards stored.
        auto second = import(file);
        ASSERT_TRUE(second.ok()) << second.error().text;
        EXPECT_EQ(second.value().eventName, takenName(name, 1));
        EXPECT_LE(characterCount(second.value().eventName), 50u);
        EXPECT_EQ(store->hands().countOfEvent(second.value().event), boards);
    }
}

// LIMIT.pbn's event name is exactly 50 characters. The 25-character suffix " This name already
// exists" cuts it to 25 ("Spring Congress Swiss Tea"). Adding " 2" makes the suffix 27 characters,
// so the name is cut to 23 ("Spring Congress Swiss T").
TEST_F(ImportFolderTest, ANameAtTheLimitIsCutForTheSuffixAndNumbered) {
    const auto file = kImportData / "good" / "LIMIT.pbn";
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        auto imported = import(file);
        ASSERT_TRUE(imported.ok()) << imported.error().text;
        names.push_back(imported.value().eventName);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Spring Congress Swiss Teams, Final Session, Day 2!",
                                        "Spring Congress Swiss Tea This name already exists",
                                        "Spring Congress Swiss T This name already exists 2",
                                        "Spring Congress Swiss T This name already exists 3"}));
}

// The first repeat has no number and later ones add " n". 40 × "Ł" is 80 bytes, and the cut keeps
// 25 letters (50 bytes) plus the suffix. With 123 the suffix is 29 characters, so 21 letters stay
// and the total is still 50.
TEST(DealFileNames, TakenNamesFitTheWidthInCharacters) {
    EXPECT_EQ(takenName("FOUR", 1), "FOUR This name already exists");
    EXPECT_EQ(takenName("FOUR", 2), "FOUR This name already exists 2");
    // 40 two-byte letters: cut to 25 of them, not to 25 bytes.
    std::string polish;
    for (int i = 0; i < 40; ++i)
        polish += "Ł";
    const std::string cut = takenName(polish, 1);
    EXPECT_EQ(characterCount(cut), 50u);
    EXPECT_TRUE(isValidUtf8(cut));
    EXPECT_EQ(cut.substr(0, 50), std::string(polish, 0, 50));
    EXPECT_EQ(characterCount(takenName(polish, 123)), 50u);
    // Blanks at the cut do not stay before the suffix.
    EXPECT_EQ(takenName("Twenty four characters X   and more", 1),
              "Twenty four characters X This name already exists");
}

// The expected values show a cut counted in characters. "Bäckerei2" is nine characters in ten
// bytes and comes back as its last eight.
TEST(DealFileNames, BareNamesAreCutInCharacters) {
    EXPECT_EQ(bareImportName("/home/td/Bäckerei2.BRI"), "äckerei2");
    EXPECT_EQ(bareImportName("C:\\Ženy\\Łódź.DGE"), "Łódź");
    EXPECT_EQ(bareImportName("/deals/Café.BRI"), "Café");
    // Bytes that are no UTF-8 are Windows-1252, control characters blanks.
    EXPECT_EQ(bareImportName("/deals/Caf\xE9.BRI"), "Café");
    EXPECT_EQ(bareImportName("/deals/a\tb.BRI"), "a b");
    // A file named only ".pbn" has an empty bare name. The format comes from the extension in
    // either case, and a name with no dot falls back to Bri.
    EXPECT_EQ(bareImportName("/deals/.pbn"), "");
    EXPECT_EQ(formatOfFile("/deals/.pbn"), DealFileFormat::Pbn);
    EXPECT_EQ(formatOfFile("/deals/.DUP"), DealFileFormat::Dup);
    EXPECT_EQ(formatOfFile("/deals/pbn"), DealFileFormat::Bri);
}

TEST_F(ImportFolderTest, BadFilesAreRefusedNamingFileBoardAndReason) {
    // Each row is file|reason. Every file must fail with exactly refusal(file, reason).
    for (const Line& line : caseLines(kImportData / "bad" / "cases.txt")) {
        ASSERT_EQ(line.fields.size(), 2u);
        const auto file = kImportData / "bad" / line.fields[0];
        auto imported = import(file);
        ASSERT_FALSE(imported.ok()) << line.fields[0];
        EXPECT_EQ(imported.error().text, refusal(file, line.fields[1]));
    }
    // No event or hand may remain after all the refusals, so a refused file leaves nothing half
    // stored.
    EXPECT_EQ(store->events().count(), 0);
    EXPECT_EQ(store->hands().count(), 0);
}

TEST_F(ImportFolderTest, SmallRankLettersReadAsCapitals) {
    const auto bytes = [](const std::string& relative) {
        return readWholeFile(std::filesystem::path(TARVO_TEST_DATA) / relative).value();
    };
    // The lower-case DGE fixture is compared with the upper-case reference through a second write.
    // The DUP fixture is compared with the reference file's raw bytes.
    auto lower = DgeFormat::parse(bytes("import/good/lower.DGE"));
    auto upper = DgeFormat::parse(bytes("dge/FOUR.DGE"));
    ASSERT_TRUE(lower.ok() && upper.ok());
    EXPECT_EQ(DgeFormat::write(lower.value()), DgeFormat::write(upper.value()));
    auto lowerDup = DupFormat::parse(bytes("import/good/lowerdup.DUP"));
    ASSERT_TRUE(lowerDup.ok()) << lowerDup.error().text;
    EXPECT_EQ(DupFormat::write(lowerDup.value()).value(), bytes("dup/FOUR.DUP"));
}

TEST_F(ImportFolderTest, FoldersPipesAndMissingFilesSayWhatTheyAre) {
    // The same three checks run for each extension, so every format's reader must catch them
    // before it parses anything.
    for (const std::string extension : {".BRI", ".pbn", ".DUP", ".DGE"}) {
        SCOPED_TRACE(extension);
        const auto folder = out / ("folder" + extension);
        std::filesystem::create_directory(folder);
        auto imported = import(folder);
        ASSERT_FALSE(imported.ok());
        EXPECT_EQ(imported.error().text,
                  "Cannot read " + folder.string() + ": it is a folder, not a deal file");

        // A pipe with no writer: opening it would wait for ever.
        const auto pipe = out / ("pipe" + extension);
        // mkfifo with mode 0600 makes a named pipe with no writer, which the importer must refuse
        // without opening it.
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        imported = import(pipe);
        ASSERT_FALSE(imported.ok());
        EXPECT_EQ(imported.error().text,
                  "Cannot read " + pipe.string() +
                      ": it is not a plain file but a pipe, socket or device");

        const auto missing = out / ("missing" + extension);
        imported = import(missing);
        ASSERT_FALSE(imported.ok());
        EXPECT_EQ(imported.error().text,
                  "Cannot read " + missing.string() + ": there is no such file");
    }
    // Only failures happen in this loop, so no event may have been created.
    EXPECT_EQ(store->events().count(), 0);
}

TEST_F(ImportFolderTest, AFileNameInWindows1252BytesGivesItsLetters) {
    // The file name holds one byte that is not valid UTF-8. The event name comes from the file
    // name, so the copied BRI deals must arrive under the converted name.
    const auto file = out / "Caf\xE9 9.BRI";
    std::filesystem::copy_file(std::filesystem::path(TARVO_TEST_DATA) / "bri/FOUR.BRI", file);
    auto imported = import(file);
    ASSERT_TRUE(imported.ok()) << imported.error().text;
    EXPECT_EQ(imported.value().eventName, "Café 9");
}

// Export as PBN, delete the event, import: the same name back, for every kind of name the
// store takes (PBN keeps "?" for an unknown name, so that one is the file's name instead).
TEST_F(ImportFolderTest, EveryStorableNameRoundTripsThroughPbn) {
    // The two empty strings are filled by the loop below. Codes 0xA0–0xCF go to the first and
    // 0xD0–0xFF to the second (names.size() is 12, so indices 10 and 11); for example 0xC0 goes to
    // index 10 and 0xD0 to index 11.
    std::vector<std::string> names = {
        "Café Crème",
        "Club’s Night – €5 entry",
        "Łódź Open",
        "日本語のペア戦",
        "Cards 🂡 ♠♥♦♣",
        "Ã© looks like UTF-8 in Latin-1",
        "Quote \" and \\ backslash",
        "{braces} [brackets] ; % semicolon",
        "  Leading blanks",
        "No\u00A0break space",
        std::string(),
        std::string(),
    };
    // Every printable Latin-1 character, and 50 of the widest.
    for (unsigned code = 0xA0; code <= 0xFF; ++code)
        names[names.size() - 2 + (code >= 0xD0)] +=
            latin1ToUtf8(std::string(1, static_cast<char>(code)));
    // 50 euro signs are 50 characters in 150 bytes, which tests the width limit counted in
    // letters.
    std::string wide;
    for (int i = 0; i < 50; ++i)
        wide += "€";
    names.push_back(wide);

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Each round uses a fresh two-board event dealt with the same seed 7, so only the name
        // changes between rounds.
        const auto event = addEvent(name, 2);
        ASSERT_NE(event, 0);
        testing::RepeatableRandom random(7);
        ASSERT_TRUE(HandGenerator(*store, random).GenerateHands(event).ok());
        auto exported =
            HandExporter(*store).exportEvent(event, out.path(), "names", DealFileFormat::Pbn, true);
        ASSERT_TRUE(exported.ok()) << exported.error().text;
        // The event is removed before the import so that its name is free; otherwise the import
        // would come back with the taken-name suffix.
        ASSERT_TRUE(store->events().remove(event).ok());
        auto imported = import(exported.value().destination);
        ASSERT_TRUE(imported.ok()) << imported.error().text;
        EXPECT_EQ(imported.value().eventName, name);
        // The imported event is removed too, so the next name starts from an empty store.
        ASSERT_TRUE(store->events().remove(imported.value().event).ok());
    }
}

}  // namespace
}  // namespace tarvo
