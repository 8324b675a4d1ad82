// Crash-and-fault suite for the data files. Each case repeats a fault at random points; the
// short pass (the default) takes seconds, TARVO_RELIABILITY_LONG=1 runs the long one. Each case
// prints its figures on a "[figures]" line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "data/Database.h"
#include "data/FileMaintenance.h"
#include "data/Store.h"
#include "hands/BriFormat.h"
#include "hands/Deal.h"
#include "hands/HandImporter.h"
#include "shell/AppContext.h"
#include "shell/PrepareEvent.h"
#include "tests/support/FileDamage.h"
#include "tests/support/RandomHands.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

using testing::FileDamage;
using Clock = std::chrono::steady_clock;

int rounds(int shortPass, int longPass) {
    const char* flag = std::getenv("TARVO_RELIABILITY_LONG");
    return flag && *flag && std::string(flag) != "0" ? longPass : shortPass;
}

std::mt19937& random() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

int between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random());
}

// Runs `work` in a child process and kills it with SIGKILL after `delay`. True when the child
// was killed at work, false when it had already finished.
bool killDuring(const std::function<void()>& work, std::chrono::milliseconds delay) {
    pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status);
}

Event newEvent(const std::string& name, int boards) {
    Event event;
    event.name = name;
    event.category = 1;
    event.boards = boards;
    return event;
}

std::int32_t addEvent(Store& store, const std::string& name, int boards) {
    return store.events().insert(newEvent(name, boards)).value().event;
}

// What every check after a fault asks: the files open undamaged and pass SQLite's own check,
// no work file is left, and every event has all of its boards or none.
void expectSound(const std::filesystem::path& folder) {
    auto store = Store::open(folder);
    ASSERT_TRUE(store.ok()) << store.error().text;
    EXPECT_TRUE(store.value()->damagedFiles().empty());
    for (DataFile file : kAllDataFiles) {
        EXPECT_FALSE(std::filesystem::exists(folder / (diskName(file) + ".new"))) << diskName(file);
        Database db(folder / diskName(file), Database::Mode::ReadOnly);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM pragma_integrity_check WHERE integrity_check <> "
                            "'ok'"),
                  0)
            << diskName(file);
    }
    for (const Event& event : store.value()->events().byNumber()) {
        std::int64_t boards = store.value()->hands().countOfEvent(event.event);
        EXPECT_TRUE(boards == 0 || boards == event.boards)
            << event.name << " has " << boards << " of " << event.boards << " boards";
        for (const Hand& hand : store.value()->hands().ofEvent(event.event))
            ASSERT_TRUE(Deal::fromHand(hand).ok()) << event.name << " board " << hand.number;
    }
}

struct Figures {
    std::string name;
    int rounds = 0;
    int killed = 0;
    std::int64_t checked = 0;
    double longestMs = 0;
    ~Figures() {
        std::cout << "[figures] " << name << ": " << rounds << " rounds, " << killed
                  << " killed at work, " << checked << " records checked, longest step "
                  << static_cast<int>(longestMs) << " ms" << std::endl;
    }
};

class ReliabilityDataTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    AppPaths paths{folder.path(), folder / "config"};

    void SetUp() override { setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1); }
};

TEST_F(ReliabilityDataTest, KilledGenerationLeavesEveryEventWholeOrEmpty) {
    Figures figures{"generation"};
    for (int round = 0; round < rounds(4, 60); ++round) {
        figures.killed += killDuring(
            [&] {
                AppContext context(paths);
                for (int e = 0;; ++e) {
                    Event event =
                        newEvent("Round " + std::to_string(round) + "-" + std::to_string(e),
                                 between(1, 200));
                    auto stored = context.store().value()->events().insert(event);
                    if (!stored || !PrepareEvent(context, stored.value().event))
                        _exit(3);
                }
            },
            std::chrono::milliseconds(between(100, 900)));
        expectSound(folder.path());
        ++figures.rounds;
    }
    figures.checked = Store::open(folder.path()).value()->hands().count();
    EXPECT_GT(figures.checked, 0);
}

TEST_F(ReliabilityDataTest, KilledImportStoresAWholeEventOrNone) {
    Figures figures{"import"};
    testing::TempFolder scratch;
    std::filesystem::path bri = scratch / "Deals.BRI";
    {
        AppContext context(AppPaths{scratch.path(), scratch / "config"});
        std::int32_t event = addEvent(*context.store().value(), "Source", 64);
        ASSERT_TRUE(PrepareEvent(context, event).ok());
        std::vector<Deal> deals;
        for (const Hand& hand : context.store().value()->hands().ofEvent(event))
            deals.push_back(Deal::fromHand(hand).value());
        std::ofstream(bri, std::ios::binary) << BriFormat::write(deals);
    }
    for (int round = 0; round < rounds(4, 60); ++round) {
        figures.killed += killDuring(
            [&] {
                auto store = Store::open(folder.path());
                for (;;)
                    if (!HandImporter(*store.value(), 10000).importFile(bri))
                        _exit(3);
            },
            std::chrono::milliseconds(between(100, 900)));
        expectSound(folder.path());
        ++figures.rounds;
    }
    auto store = Store::open(folder.path());
    for (const Event& event : store.value()->events().byNumber())
        EXPECT_EQ(store.value()->hands().countOfEvent(event.event), 64) << event.name;
    figures.checked = store.value()->hands().count();
    EXPECT_GT(figures.checked, 0);
}

// Freshen and Fix copy a file and swap the copy in: killed at any point, the file is either
// the old one or the new one, with every record.
TEST_F(ReliabilityDataTest, KilledFreshenOrFixLosesNoRecord) {
    Figures figures{"freshen and fix"};
    std::int64_t boards = 0;
    {
        AppContext context(paths);
        for (int e = 0; e < 4; ++e)
            ASSERT_TRUE(PrepareEvent(context, addEvent(*context.store().value(),
                                                       "E" + std::to_string(e), 99))
                            .ok());
        boards = context.store().value()->hands().count();
    }
    for (int round = 0; round < rounds(6, 80); ++round) {
        MaintenanceAction action = round % 2 ? MaintenanceAction::Fix : MaintenanceAction::Freshen;
        figures.killed += killDuring(
            [&] {
                FileMaintenance maintenance(folder.path());
                for (;;)
                    for (DataFile file : {DataFile::Hand, DataFile::Events})
                        if (!maintenance.run(action, file))
                            _exit(3);
            },
            std::chrono::milliseconds(between(20, 900)));
        expectSound(folder.path());
        auto store = Store::open(folder.path());
        EXPECT_EQ(store.value()->hands().count(), boards);
        EXPECT_EQ(store.value()->events().count(), 4);
        ++figures.rounds;
        figures.checked += boards;
    }
    EXPECT_TRUE(FileMaintenance(folder.path()).damagedCopies(DataFile::Hand).empty());
}

TEST_F(ReliabilityDataTest, TwoProgramsOnOneFolderNeverClash) {
    Figures figures{"two programs"};
    for (int round = 0; round < rounds(2, 20); ++round) {
        std::vector<std::int32_t> shared;
        {
            auto store = Store::open(folder.path());
            for (int e = 0; e < 3; ++e)
                shared.push_back(addEvent(
                    *store.value(), "Shared " + std::to_string(round) + "-" + std::to_string(e),
                    between(1, 60)));
        }
        std::vector<pid_t> children;
        auto start = Clock::now();
        for (int p = 0; p < 2; ++p) {
            pid_t child = fork();
            if (child == 0) {
                AppContext context(paths);
                for (int i = 0; i < 4; ++i) {
                    for (std::int32_t event : shared)
                        if (!PrepareEvent(context, event))
                            _exit(3);
                    auto own = context.store().value()->events().insert(
                        newEvent("P" + std::to_string(getpid()) + "-" + std::to_string(i), 16));
                    if (!own || !PrepareEvent(context, own.value().event))
                        _exit(4);
                }
                _exit(0);
            }
            children.push_back(child);
        }
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "round " << round << ": exit " << WEXITSTATUS(status);
        }
        figures.longestMs =
            std::max(figures.longestMs,
                     std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        expectSound(folder.path());
        ++figures.rounds;
    }
    figures.checked = Store::open(folder.path()).value()->hands().count();
}

// Damage of each kind at random places of a Hand file of random deals: Fix keeps
// every board that did not lie on a damaged page, unchanged, and makes none up.
TEST_F(ReliabilityDataTest, DamagedFilesOfEveryKindAreRepairedWithNothingReadableLost) {
    Figures figures{"damaged files"};
    enum Kind { ZeroedPage, Garbage, Truncated, EventsZeroLength, Kinds };
    for (int round = 0; round < rounds(8, 120); ++round) {
        testing::TempFolder data;
        std::map<std::pair<int, int>, Hand> original;
        {
            auto store = Store::open(data.path());
            ASSERT_TRUE(store.value()->categories().insert({0, "Imported"}).ok());
            // The second event is a second session, numbered from 25; the fourth was never
            // dealt.
            for (int e = 1; e <= 3; ++e) {
                int boards = between(50, 200);
                addEvent(*store.value(), "E" + std::to_string(e), boards);
                const int first = e == 2 ? 25 : 1;
                std::vector<Hand> hands;
                for (int b = first; b < first + boards; ++b) {
                    Hand hand = testing::randomHand(e, b, random());
                    hands.push_back(hand);
                    original[{e, b}] = hand;
                }
                ASSERT_TRUE(store.value()->hands().insertAll(hands).ok());
            }
            addEvent(*store.value(), "Never dealt", 24);
        }
        std::filesystem::path handFile = data / "Hand.tdb";
        std::string before = FileDamage::contents(handFile);
        auto pages = testing::pagesOfBoards(before, original);
        std::size_t size = before.size();
        std::set<std::size_t> damagedPages;
        Kind kind = static_cast<Kind>(round % Kinds);
        switch (kind) {
            case ZeroedPage: {
                std::size_t page = static_cast<std::size_t>(
                    between(0, static_cast<int>(size / FileDamage::kPage) - 1));
                FileDamage::zeroPage(handFile, page);
                damagedPages = {page};
                break;
            }
            case Garbage: {
                std::size_t offset =
                    static_cast<std::size_t>(between(0, static_cast<int>(size - 8192)));
                FileDamage::garbage(handFile, offset, 8192, static_cast<std::uint32_t>(round));
                damagedPages = FileDamage::touched(offset, 8192);
                break;
            }
            case Truncated: {
                std::size_t cut =
                    static_cast<std::size_t>(between(FileDamage::kPage, static_cast<int>(size)));
                FileDamage::truncate(handFile, cut);
                for (std::size_t page = cut / FileDamage::kPage; page * FileDamage::kPage < size;
                     ++page)
                    damagedPages.insert(page);
                break;
            }
            case EventsZeroLength:
                std::ofstream(data / "Events.tdb", std::ios::trunc);
                break;
            case Kinds:
                break;
        }
        auto start = Clock::now();
        FileMaintenance maintenance(data.path());
        {
            auto opened = Store::open(data.path());
            ASSERT_TRUE(opened.ok());
            for (DataFile file : opened.value()->damagedFiles()) {
                opened.value().reset();
                auto fixed = maintenance.fix(file);
                ASSERT_TRUE(fixed.ok()) << fixed.error().text;
            }
        }
        figures.longestMs =
            std::max(figures.longestMs,
                     std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        auto store = Store::open(data.path());
        ASSERT_TRUE(store.ok());
        ASSERT_TRUE(store.value()->damagedFiles().empty()) << "round " << round;
        std::set<std::pair<int, int>> lost;
        for (const auto& [board, hand] : original) {
            auto kept = store.value()->hands().fetch(board.first, board.second);
            std::size_t page = pages.at(board);
            if (kept) {
                EXPECT_EQ(*kept, hand)
                    << "round " << round << " kind " << kind << ": board " << board.first << "/"
                    << board.second << " kept as " << kept->north << " " << kept->ns << " "
                    << kept->dealer << " " << kept->vul << ", was " << hand.north << " " << hand.ns
                    << " " << hand.dealer << " " << hand.vul;
            } else {
                EXPECT_TRUE(damagedPages.count(page))
                    << "round " << round << " kind " << kind << ": board " << board.first << "/"
                    << board.second << " on page " << page;
                lost.insert(board);
            }
        }
        // Both ways: every lost board is marked, and every board marked was there and is lost.
        // An event may be marked as a whole when the pages that told which of its boards
        // existed went too.
        for (int e = 1; e <= 4; ++e) {
            if (e <= 3) {
                ASSERT_TRUE(store.value()->events().fetch(e))
                    << "round " << round << ": event " << e;
            }
            std::vector<std::int32_t> marked = store.value()->hands().lostBoards(e);
            const bool whole = std::count(marked.begin(), marked.end(), HandTable::kUnknownBoards);
            for (std::int32_t board : marked) {
                if (board == HandTable::kUnknownBoards)
                    continue;
                EXPECT_TRUE(lost.count({e, board}))
                    << "round " << round << " kind " << kind << ": board " << e << "/" << board
                    << " marked but " << (original.count({e, board}) ? "kept" : "never there");
            }
            for (const auto& board : lost) {
                if (board.first == e && !whole) {
                    EXPECT_EQ(std::count(marked.begin(), marked.end(), board.second), 1)
                        << "round " << round << " kind " << kind << ": lost board " << e << "/"
                        << board.second << " not marked";
                }
            }
        }
        ++figures.rounds;
        figures.checked += static_cast<std::int64_t>(original.size());
    }
}

}  // namespace
}  // namespace tarvo
