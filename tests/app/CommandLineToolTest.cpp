// The command line as a tool: help and version, option errors, the data folder, tables.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "tests/app/CommandTestSupport.h"

namespace tarvo::testing {
namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Every command `tarvo --help` lists: its name words before its arguments.
std::vector<std::vector<std::string>> listedCommands() {
    // Calls CommandLine::run directly with empty input. It keeps only lines starting with "  tarvo
    // ", whose eight characters substr(8) skips. It collects leading lowercase words and stops at
    // the first argument. For example, "  tarvo event add NAME" yields {"event", "add"}.
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(CommandLine::run({"--help"}, in, out, err), 0);
    std::vector<std::vector<std::string>> commands;
    std::istringstream lines(out.str());
    std::string line;
    static const std::regex word("[a-z]+");
    while (std::getline(lines, line)) {
        if (line.rfind("  tarvo ", 0) != 0)
            continue;
        std::istringstream words(line.substr(8));
        std::vector<std::string> name;
        std::string w;
        while (words >> w && std::regex_match(w, word))
            name.push_back(w);
        commands.push_back(name);
    }
    return commands;
}

// Each listed command with --help must exit 0, write nothing to stderr and begin its usage with
// its own name words. The "event" group's help lists the usage of each of its subcommands.
TEST(CommandLineToolTest, EveryCommandHasHelpAndTheVersionIsShown) {
    CommandRunner tarvo;
    auto commands = listedCommands();
    EXPECT_GE(commands.size(), 14u);
    for (auto words : commands) {
        std::string name;
        for (const auto& w : words)
            name += (name.empty() ? "" : " ") + w;
        SCOPED_TRACE(name);
        words.push_back("--help");
        auto outcome = tarvo.run(words);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(outcome.out.rfind("Usage: tarvo [--data DIR] " + name, 0), 0u) << outcome.out;
        EXPECT_TRUE(outcome.err.empty()) << outcome.err;
    }
    auto group = tarvo.run({"event", "--help"});
    EXPECT_EQ(group.exitCode, 0);
    EXPECT_TRUE(contains(group.out, "Usage: tarvo [--data DIR] event add NAME")) << group.out;
    EXPECT_TRUE(contains(group.out, "Usage: tarvo [--data DIR] event delete N"));
    auto version = tarvo.run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "tarvo Version 2.40\n");
    EXPECT_FALSE(std::filesystem::exists(tarvo.folder / "Events.tdb"))
        << "help and version touch no data";
}

// An unknown option must be reported as unknown wherever it stands: after positionals, after a
// complete option, or followed by a word such as "virtual". It must never be read as a known
// option missing its value. Each of these cases exits 2.
TEST(CommandLineToolTest, AnUnknownOptionIsCalledUnknownWhereverItStands) {
    CommandRunner tarvo;
    for (std::vector<std::string> words : {std::vector<std::string>{"event", "list", "--bogus"},
                                           {"event", "add", "Club", "--category", "6", "--colour"},
                                           {"deal", "1", "--prot", "virtual"},
                                           {"export", "1", "--formt"}}) {
        auto outcome = tarvo.run(words);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_TRUE(contains(outcome.err, "Unknown option --")) << outcome.err;
        EXPECT_FALSE(contains(outcome.err, "needs a value")) << outcome.err;
    }
    auto global = tarvo.run({"--bogus"});
    EXPECT_EQ(global.exitCode, 2);
    EXPECT_TRUE(contains(global.err, "Unknown option --bogus")) << global.err;
    // A known option at the end without its value still says what it lacks.
    auto missing = tarvo.run({"event", "add", "Club", "--category"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(contains(missing.err, "The option --category needs a value.")) << missing.err;
}

// run() bypasses the runner's own folder, so each test names its data folder with --data. `root`
// gives those folders a temporary parent.
class DataFolderTest : public ::testing::Test {
  protected:
    CommandOutcome run(std::vector<std::string> words) {
        std::istringstream in;
        std::ostringstream out, err;
        int code = CommandLine::run(words, in, out, err);
        return {code, out.str(), err.str()};
    }
    TempFolder root;
    CommandRunner tarvo;  // keeps the user's config inside its own folder
};

// A missing folder exits 1, names --create in its message and is left unmade. With --create it is
// made and filled, here checked by Events.tdb. "files create" builds a fresh folder with no flag
// at all.
TEST_F(DataFolderTest, AFolderThatDoesNotExistIsOnlyMadeWhenAskedTo) {
    const std::string missing = (root / "nested" / "data").string();
    auto refused = run({"--data", missing, "event", "list"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(contains(refused.err, "The data folder " + missing + " does not exist."))
        << refused.err;
    EXPECT_TRUE(contains(refused.err, "--create"));
    EXPECT_FALSE(std::filesystem::exists(missing)) << "a mistyped folder is not made";

    auto created = run({"--data", missing, "--create", "event", "list"});
    EXPECT_EQ(created.exitCode, 0) << created.err;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(missing) / "Events.tdb"));

    const std::string other = (root / "fresh").string();
    auto files = run({"--data", other, "files", "create"});
    EXPECT_EQ(files.exitCode, 0) << files.err;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(other) / "Hand.tdb"));
}

// Runs the command as a user who may not write the folder (root writes anywhere, so a child
// process drops to "nobody" first). The outcome comes back through a pipe.
CommandOutcome runWithoutWriteAccess(const std::vector<std::string>& words) {
    // The child closes the pipe's read end, and the parent closes the write end. The parent's read
    // loop therefore ends when the child exits.
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // The group is dropped before the user id, since setgid is no longer permitted after root
        // is given up. A failed drop exits 99, which the WEXITSTATUS check below reports.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(99);
        std::istringstream in;
        std::ostringstream out, err;
        int code = CommandLine::run(words, in, out, err);
        // The report is the exit code, a newline, stdout, a 0x1f separator and stderr. _exit then
        // ends the child without running the test process's exit handlers.
        std::string report = std::to_string(code) + "\n" + out.str() + "\x1f" + err.str();
        [[maybe_unused]] auto written = write(channel[1], report.data(), report.size());
        _exit(0);
    }
    close(channel[1]);
    std::string report;
    char chunk[512];
    ssize_t got;
    while ((got = read(channel[0], chunk, sizeof chunk)) > 0)
        report.append(chunk, static_cast<std::size_t>(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto newline = report.find('\n');
    auto split = report.find('\x1f');
    // A report missing either marker, for example from a child that exited 99, comes back as exit
    // code -1 with the raw text.
    if (newline == std::string::npos || split == std::string::npos)
        return {-1, report, ""};
    return {std::stoi(report.substr(0, newline)), report.substr(newline + 1, split - newline - 1),
            report.substr(split + 1)};
}

TEST_F(DataFolderTest, AReadOnlyFolderCanStillBeReadAndExported) {
    // The event and its prepared deal are made as the current user before the data is locked.
    ASSERT_EQ(tarvo.run({"event", "add", "Club night", "--category", "6"}).exitCode, 0);
    ASSERT_EQ(tarvo.run({"prepare", "1"}).exitCode, 0);
    const auto data = tarvo.folder.path();
    const auto out = root / "out";
    std::filesystem::create_directories(out);
    // Anyone may pass through and write the export folder; nobody may write the data.
    for (const auto& folder : {root.path(), out, tarvo.folder / "config"})
        chmod(folder.c_str(), 0777);
    chmod((tarvo.folder / "config" / "tarvo").c_str(), 0777);
    for (const auto& entry : std::filesystem::directory_iterator(data))
        chmod(entry.path().c_str(), 0444);
    chmod(data.c_str(), 0555);

    auto list = runWithoutWriteAccess({"--data", data.string(), "event", "list"});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_TRUE(contains(list.out, "Club night")) << list.out;
    auto exported =
        runWithoutWriteAccess({"--data", data.string(), "export", "1", "--folder", out.string()});
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    std::error_code missing;
    // stdout's first line is the written file's path. The error_code overload makes a missing file
    // fail the comparison instead of throwing.
    EXPECT_EQ(std::filesystem::file_size(exported.out.substr(0, exported.out.find('\n')), missing),
              24u * 128u)
        << exported.out;
    // Under a name of its own: the file is written, and the event that could not take the
    // name says so.
    auto renamed = runWithoutWriteAccess({"--data", data.string(), "export", "1", "--folder",
                                          out.string(), "--name", "Week12"});
    // The export still exits 0 when only the new file name could not be stored, and it reports
    // that on stderr.
    EXPECT_EQ(renamed.exitCode, 0) << renamed.err;
    EXPECT_EQ(std::filesystem::file_size(out / "Week12.BRI", missing), 24u * 128u);
    EXPECT_TRUE(contains(renamed.err, "The file was written. The event's file name could not "
                                      "be changed to Week12"))
        << renamed.err;
    auto refused = runWithoutWriteAccess(
        {"--data", data.string(), "event", "add", "Other", "--category", "6"});
    EXPECT_EQ(refused.exitCode, 1) << "writing is still refused";
    // Write access to the data folder is given back once the unprivileged runs are done.
    chmod(data.c_str(), 0755);
}

TEST(CommandLineToolTest, StatsAndSettingsReadAsTablesUnlessRaw) {
    CommandRunner tarvo;
    ASSERT_EQ(tarvo.run({"event", "add", "Club night", "--category", "6"}).exitCode, 0);
    // The table starts with the event's title and board count, lays out points by seat, and shows
    // shape rows with a count and a percentage. It shows no raw STA: keys.
    auto table = tarvo.run({"stats", "1"});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    EXPECT_EQ(table.out.rfind("Statistics of event 1, Club night: 24 boards\n", 0), 0u)
        << table.out;
    EXPECT_TRUE(contains(table.out, "High-card points        North   South    West    East\n"));
    EXPECT_TRUE(std::regex_search(table.out, std::regex(R"(\n  4-4-3-2 +\d+  \d+\.\d%\n)")));
    EXPECT_FALSE(contains(table.out, "STA:"));
    // Hand shapes count every seat of every board once.
    int shapes = 0;
    // Captures the count that follows each shape label or "other". The 24 boards times four seats
    // give the expected 96.
    std::regex shapeRow(R"(\n  (\d-\d-\d-\d|other) +(\d+)  )");
    for (std::sregex_iterator it(table.out.begin(), table.out.end(), shapeRow), end; it != end;
         ++it)
        shapes += std::stoi((*it)[2].str());
    EXPECT_EQ(shapes, 96);

    auto raw = tarvo.run({"stats", "1", "--raw"});
    EXPECT_EQ(raw.out.rfind("STA:ID 1\nSTA:HANDS 24\n", 0), 0u) << raw.out;

    // A stored setting is shown in the sectioned table by its label, and as "key value" with
    // --raw.
    ASSERT_EQ(tarvo.run({"config", "set", "CON:AUTOFORWARD", "1"}).exitCode, 0);
    auto settings = tarvo.run({"config", "show"});
    ASSERT_EQ(settings.exitCode, 0);
    EXPECT_EQ(settings.out.rfind("General\n  Auto Forward after Successful Deal", 0), 0u)
        << settings.out;
    EXPECT_TRUE(
        std::regex_search(settings.out, std::regex(R"(\n  Serial Port +\d +CON:SERIAL_PORT\n)")));
    auto rawSettings = tarvo.run({"config", "show", "--raw"});
    EXPECT_TRUE(contains(rawSettings.out, "\nCON:AUTOFORWARD 1\n")) << rawSettings.out;
}

}  // namespace
}  // namespace tarvo::testing
