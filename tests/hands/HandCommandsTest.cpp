/*
 * Runs the hand commands end to end through a CommandRegistry that holds the data, hand and
 * analysis commands. Each test creates events, then prepares, analyses, exports and imports their
 * boards inside temporary folders. The run helper looks a command up by its leading words and
 * passes it the remaining words, with string streams for input, output and errors. It expects a
 * zero result and returns what the command printed. Tests that expect a UsageError or
 * CommandFailure call the command directly so the exception reaches them. The AppContext keeps
 * state across calls, such as the current event that prepare sets.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/commands/CommandRegistry.h"
#include "app/commands/UsageError.h"
#include "data/IniFile.h"
#include "hands/TransferFile.h"
#include "shell/AppContext.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

class HandCommandsTest : public ::testing::Test {
  protected:
    // folder and transfer are declared before context, so they are already built when the context
    // takes folder's path; moving context above them would hand it an unconstructed folder.
    HandCommandsTest() : context(AppPaths{folder.path(), folder / "config"}) {
        // All three groups are registered so that event add, prepare, stats, export, import and
        // analyse can each be found by their words.
        registerDataCommands(registry);
        registerHandCommands(registry);
        registerAnalysisCommands(registry);
    }

    std::string run(std::vector<std::string> words) {
        std::size_t consumed = 0;
        // find sets consumed to the number of leading words that named the command, e.g. 2 for
        // event add; the words after them become the arguments.
        const Command* command = registry.find(words, consumed);
        EXPECT_NE(command, nullptr);
        std::istringstream in;
        std::ostringstream out, err;
        CommandIo io{in, out, err};
        const std::vector<std::string> args(words.begin() + static_cast<std::ptrdiff_t>(consumed),
                                            words.end());
        // A nonzero result fails the test, but the output is still returned so the caller's
        // comparison shows what was printed.
        EXPECT_EQ(command->run(context, args, io), 0);
        return out.str();
    }

    testing::TempFolder folder;
    testing::TempFolder transfer;
    AppContext context;
    CommandRegistry registry;
};

TEST_F(HandCommandsTest, PrepareStatsExportImport) {
    // The first event stored gets number 1, which add prints.
    EXPECT_EQ(run({"event", "add", "Club Night", "--category", "2"}), "1\n");
    // prepare prints how many boards it dealt and makes that event the current one.
    EXPECT_EQ(run({"prepare", "1"}), "24\n");
    EXPECT_EQ(context.currentEvent, 1);

    // --raw prints one name and value line per statistics field, so the 39 lines match the 39
    // fields that statsFields lists.
    const std::string stats = run({"stats", "1", "--raw"});
    EXPECT_EQ(stats.rfind("STA:ID 1\nSTA:HANDS 24\nSTA:NPTHIS ", 0), 0u) << stats;
    EXPECT_NE(stats.find("\nSTA:L10 "), std::string::npos);
    EXPECT_EQ(std::count(stats.begin(), stats.end(), '\n'), 39);

    // With no --name the file takes the event name without spaces, cut to eight characters: Club
    // Night gives ClubNigh.
    const auto bri = transfer / "ClubNigh.BRI";
    EXPECT_EQ(run({"export", "1", "--folder", transfer.path().string()}), bri.string() + "\n");
    // 24 boards at 128 bytes each make 3072 bytes.
    EXPECT_EQ(std::filesystem::file_size(bri), 3072u);
    // The set event 1 holds: refused until the director allows the repeat, then named.
    EXPECT_THROW(run({"import", bri.string()}), CommandFailure);
    // The report names the first repeated boards one per line, then sums up the rest as "... and
    // 12 more."; after the category message it prints the new event's number, 2.
    const std::string imported = run({"import", bri.string(), "--allow-repeat"});
    EXPECT_EQ(imported.rfind("Found   24 hands to import\n"
                             "Board 1 was played before as board 1 of \"Club Night\" (event 1)",
                             0),
              0u)
        << imported;
    EXPECT_EQ(std::count(imported.begin(), imported.end(), '\n'), 16) << imported;
    EXPECT_NE(imported.find("\n... and 12 more.\n"
                            "File Successfully Imported. Assigned to Category :Imported\n2\n"),
              std::string::npos);

    // --name replaces the file name, with its own extension dropped and .PBN added for the pbn
    // format: night.x becomes night.PBN.
    const auto pbn = transfer / "night.PBN";
    EXPECT_EQ(run({"export", "2", "--folder", transfer.path().string(), "--name", "night.x",
                   "--format", "pbn"}),
              pbn.string() + "\n");
    // The first 27 characters are exactly the Found line and its newline.
    EXPECT_EQ(run({"import", pbn.string(), "--allow-repeat"}).substr(0, 27),
              "Found   24 hands to import\n");
}

// With Tfile set under Preferences in the user settings, export without --folder writes there; 2
// boards give 2 × 128 = 256 bytes.
TEST_F(HandCommandsTest, ExportGoesToTheTransferFolderOfTheSettings) {
    ASSERT_TRUE(IniFile::write(context.paths().userIni(), "Preferences", "Tfile",
                               transfer.path().string() + "/")
                    .ok());
    run({"event", "add", "Monday", "--category", "6", "--boards", "2"});
    EXPECT_EQ(run({"export", "1"}), (transfer / "Monday.BRI").string() + "\n");
    EXPECT_EQ(std::filesystem::file_size(transfer / "Monday.BRI"), 256u);
}

TEST_F(HandCommandsTest, AnalyseAndExportWithTheTables) {
    run({"event", "add", "Night", "--category", "2", "--boards", "2"});
    // analyse prints 8 lines per board, beginning with the board, dealer and vulnerability heading
    // and the column line, so 2 boards give 16 newlines.
    const std::string text = run({"analyse", "1"});
    EXPECT_EQ(text.rfind("Board 1  Dealer N  Vul Nil\n      NT  S  H  D  C\n  N  ", 0), 0u) << text;
    EXPECT_NE(text.find("\nBoard 2  Dealer E  Vul N/S\n"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 * 8);
    // The pbn form ends its lines with CR LF and adds the DoubleDummyTricks and ParContract tags
    // to each board.
    const std::string pbn = run({"analyse", "1", "--format", "pbn"});
    EXPECT_EQ(pbn.rfind("[Board \"1\"]\r\n", 0), 0u) << pbn;
    EXPECT_NE(pbn.find("[DoubleDummyTricks \""), std::string::npos);
    EXPECT_NE(pbn.find("[ParContract \""), std::string::npos);

    const auto file = transfer / "Night.PBN";
    run({"export", "1", "--folder", transfer.path().string(), "--format", "pbn"});
    EXPECT_EQ(std::count(pbn.begin(), pbn.end(), '['), 2 * 16);  // 12 game tags, 4 of analysis
    const std::string exported = readWholeFile(file).value();
    // The exported PBN file must hold the same 40 characters that follow the DoubleDummyTricks tag
    // in the analyse output.
    EXPECT_NE(exported.find(pbn.substr(pbn.find("[DoubleDummyTricks"), 40)), std::string::npos);
}

// Both event names shorten to MondayPa, so exporting event 2 would overwrite event 1's 256-byte
// file; it stays until --replace lets the 3-board export write 384 bytes.
TEST_F(HandCommandsTest, ExportRefusesAnotherEventsFileUnlessToldToReplaceIt) {
    run({"event", "add", "Monday Pairs A", "--category", "6", "--boards", "2"});
    run({"event", "add", "Monday Pairs B", "--category", "6", "--boards", "3"});
    const std::string folderWords = transfer.path().string();
    run({"export", "1", "--folder", folderWords});
    std::size_t consumed = 0;
    std::istringstream in;
    std::ostringstream out, err;
    CommandIo io{in, out, err};
    const std::vector<std::string> words{"export", "2", "--folder", folderWords};
    const Command* command = registry.find(words, consumed);
    try {
        // Skipping one word drops only export, the single word that named the command.
        command->run(context, {words.begin() + 1, words.end()}, io);
        FAIL() << "another event's file was replaced";
    } catch (const CommandFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find("Give --replace to overwrite it"),
                  std::string::npos);
    }
    EXPECT_EQ(std::filesystem::file_size(transfer / "MondayPa.BRI"), 256u);
    run({"export", "2", "--folder", folderWords, "--replace"});
    EXPECT_EQ(std::filesystem::file_size(transfer / "MondayPa.BRI"), 384u);
}

TEST_F(HandCommandsTest, BadWordsAndRejectedFiles) {
    std::size_t consumed = 0;
    std::istringstream in;
    std::ostringstream out, err;
    CommandIo io{in, out, err};
    const auto attempt = [&](std::vector<std::string> words) {
        const Command* command = registry.find(words, consumed);
        command->run(context, {words.begin() + static_cast<std::ptrdiff_t>(consumed), words.end()},
                     io);
    };
    run({"event", "add", "Night", "--category", "2", "--boards", "1"});
    // Unknown options, unknown formats, a non-numeric event and a missing argument raise
    // UsageError, while a well-formed request for event 9, which does not exist, raises
    // CommandFailure.
    EXPECT_THROW(attempt({"export", "1", "--format", "doc"}), UsageError);
    EXPECT_THROW(attempt({"export", "1", "--colour", "red"}), UsageError);
    EXPECT_THROW(attempt({"prepare", "x"}), UsageError);
    EXPECT_THROW(attempt({"stats"}), UsageError);
    EXPECT_THROW(attempt({"prepare", "9"}), CommandFailure);
    const std::string broken = std::string(TARVO_TEST_DATA) + "/bri/PAIR00.BRI";
    try {
        attempt({"import", broken});
        FAIL() << "a broken file was imported";
    } catch (const CommandFailure& failure) {
        // The failure text is the dialog title, then the importer's message naming the file, the
        // board, the seat, the card and the bytes that failed.
        EXPECT_EQ(std::string(failure.what()),
                  "Import a .BRI File: Cannot import " + broken +
                      ". Board 1: South's card 1 (bytes 53-54) reads \"00\", not a card number 01 "
                      "to 52.");
    }
}

}  // namespace
}  // namespace tarvo
