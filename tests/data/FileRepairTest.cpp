#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>

#include "data/FileMaintenance.h"
#include "data/Store.h"
#include "tests/support/FileDamage.h"
#include "tests/support/RandomHands.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

using testing::FileDamage;
using Board = std::pair<std::int32_t, std::int32_t>;

// A Hand file of three events of 341 boards (1,023 in all) with random deals; each board's
// North field tells a test which page the board lies on.
class FileRepairTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    FileMaintenance maintenance{folder.path()};
    std::map<Board, Hand> original;

    std::mt19937 random{2026};

    static std::string marker(std::int32_t event, std::int32_t board) {
        return std::to_string(event) + "/" + std::to_string(board);
    }
    std::size_t pageOf(std::int32_t event, std::int32_t board) const {
        return testing::pagesOfBoards(testing::FileDamage::contents(handFile()), original)
            .at({event, board});
    }

    void SetUp() override {
        auto store = Store::open(folder.path());
        ASSERT_TRUE(store.ok());
        ASSERT_TRUE(store.value()->categories().insert({0, "Teaching"}).ok());
        ASSERT_TRUE(store.value()->categories().insert({0, "Imported"}).ok());
        for (int e = 1; e <= 3; ++e) {
            Event event;
            event.name = "Event " + std::to_string(e);
            event.category = 1;
            event.boards = 341;
            ASSERT_TRUE(store.value()->events().insert(event).ok());
            std::vector<Hand> hands;
            for (int b = 1; b <= 341; ++b) {
                Hand hand = testing::randomHand(e, b, random);
                hands.push_back(hand);
                original[{e, b}] = hand;
            }
            ASSERT_TRUE(store.value()->hands().insertAll(hands).ok());
        }
    }

    std::filesystem::path handFile() const { return folder / "Hand.tdb"; }

    // The boards that lie on one of `pages` of the Hand file.
    std::set<Board> boardsOnPages(const std::set<std::size_t>& pages) const {
        std::set<Board> boards;
        for (const auto& [board, page] :
             testing::pagesOfBoards(FileDamage::contents(handFile()), original))
            if (pages.count(page))
                boards.insert(board);
        return boards;
    }

    std::unique_ptr<Store> reopen() {
        auto store = Store::open(folder.path());
        EXPECT_TRUE(store.ok()) << store.error().text;
        EXPECT_TRUE(store.value()->damagedFiles().empty());
        return std::move(store).value();
    }

    // The original boards not in the store; every board that is there is unchanged.
    std::set<Board> missingBoards(Store& store) const {
        std::map<Board, Hand> kept;
        for (int e = 1; e <= 3; ++e)
            for (Hand& hand : store.hands().ofEvent(e))
                kept[{e, hand.number}] = hand;
        std::set<Board> missing;
        for (const auto& [board, hand] : original) {
            auto found = kept.find(board);
            if (found == kept.end())
                missing.insert(board);
            else
                EXPECT_EQ(found->second, hand) << marker(board.first, board.second);
        }
        return missing;
    }

    // Every board that was not lost is back unchanged, no board is made up, and the lost ones
    // are marked on their events.
    void expectAllKeptBut(const std::set<Board>& lost) {
        auto store = reopen();
        std::set<Board> missing = missingBoards(*store);
        EXPECT_EQ(store->hands().count(),
                  static_cast<std::int64_t>(original.size() - missing.size()));
        EXPECT_EQ(missing, lost);
        std::set<Board> marked;
        for (int e = 1; e <= 3; ++e)
            for (std::int32_t board : store->hands().lostBoards(e))
                marked.insert({e, board});
        EXPECT_EQ(marked, lost);
        for (const Board& board : marked)
            if (!lost.count(board))
                ADD_FAILURE() << "marked, not lost: " << marker(board.first, board.second);
        for (const Board& board : lost)
            if (!marked.count(board))
                ADD_FAILURE() << "lost, not marked: " << marker(board.first, board.second);
    }
};

TEST_F(FileRepairTest, AZeroedPageLosesOnlyTheBoardsOnIt) {
    std::size_t page = pageOf(2, 170);
    std::set<Board> lost = boardsOnPages({page});
    ASSERT_FALSE(lost.empty());
    FileDamage::zeroPage(handFile(), page);
    EXPECT_EQ(Store::open(folder.path()).value()->damagedFiles(), std::vector{DataFile::Hand});

    auto fixed = maintenance.fix(DataFile::Hand);
    ASSERT_TRUE(fixed.ok()) << fixed.error().text;
    EXPECT_EQ(fixed.value().records, std::to_string(1023 - lost.size()));
    EXPECT_EQ(fixed.value().unreadable, static_cast<std::int64_t>(lost.size()));
    EXPECT_NE(fixed.value().note.find("kept " + fixed.value().records + " records, " +
                                      std::to_string(lost.size()) + " could not be read"),
              std::string::npos)
        << fixed.value().note;
    EXPECT_NE(fixed.value().note.find("events 2)"), std::string::npos) << fixed.value().note;
    expectAllKeptBut(lost);
}

TEST_F(FileRepairTest, EightKilobytesOfGarbageLoseOnlyTheBoardsUnderThem) {
    std::size_t offset = FileDamage::pages(handFile()) / 2 * FileDamage::kPage + 1000;
    std::set<Board> covered = boardsOnPages(FileDamage::touched(offset, 8192));
    FileDamage::garbage(handFile(), offset, 8192, 7);
    auto fixed = maintenance.fix(DataFile::Hand);
    ASSERT_TRUE(fixed.ok()) << fixed.error().text;
    // The first page keeps what lies before the garbage; everything off the covered pages stays.
    auto store = reopen();
    std::set<Board> missing = missingBoards(*store);
    for (const Board& board : missing)
        EXPECT_TRUE(covered.count(board)) << marker(board.first, board.second);
    EXPECT_FALSE(missing.empty());
    // Known from the key pages, unless the garbage also covered a board's key.
    EXPECT_GE(fixed.value().unreadable, 1);
    EXPECT_LE(fixed.value().unreadable, static_cast<std::int64_t>(missing.size()));
}

TEST_F(FileRepairTest, AZeroedRootPageStillGivesBackEveryBoard) {
    // Page 2 is the root of the Hand table, the first thing created in the file: without it
    // SQLite reaches no board at all, yet every board still lies on its own page.
    FileDamage::zeroPage(handFile(), 1);
    auto fixed = maintenance.fix(DataFile::Hand);
    ASSERT_TRUE(fixed.ok()) << fixed.error().text;
    EXPECT_EQ(fixed.value().records, "1023");
    EXPECT_EQ(fixed.value().unreadable, 0);
    EXPECT_EQ(maintenance.damagedCopies(DataFile::Hand).size(), 1u);
    expectAllKeptBut({});
}

TEST_F(FileRepairTest, ATruncatedFileKeepsTheBoardsBeforeTheCut) {
    std::size_t pages = FileDamage::pages(handFile());
    std::set<std::size_t> cut;
    for (std::size_t page = pages / 2; page < pages; ++page)
        cut.insert(page);
    std::set<Board> lost = boardsOnPages(cut);
    FileDamage::truncate(handFile(), pages / 2 * FileDamage::kPage);
    auto fixed = maintenance.fix(DataFile::Hand);
    ASSERT_TRUE(fixed.ok()) << fixed.error().text;
    expectAllKeptBut(lost);
}

TEST_F(FileRepairTest, EveryDamagedOriginalIsKeptAndAHealthyFileLeavesNoCopy) {
    auto healthy = maintenance.fix(DataFile::Hand);
    ASSERT_TRUE(healthy.ok());
    EXPECT_TRUE(maintenance.damagedCopies(DataFile::Hand).empty());
    EXPECT_NE(healthy.value().note.find("was not damaged"), std::string::npos);

    FileDamage::zeroPage(handFile(), pageOf(1, 100));
    std::string first = FileDamage::contents(handFile());
    ASSERT_TRUE(maintenance.fix(DataFile::Hand).ok());
    FileDamage::zeroPage(handFile(), pageOf(3, 100));
    std::string second = FileDamage::contents(handFile());
    ASSERT_TRUE(maintenance.fix(DataFile::Hand).ok());

    auto copies = maintenance.damagedCopies(DataFile::Hand);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].filename(), "Hand.tdb.damaged.1");
    EXPECT_EQ(FileDamage::contents(copies[0]), first);
    EXPECT_EQ(FileDamage::contents(copies[1]), second);
}

TEST_F(FileRepairTest, AFixThatKeptNothingSaysSo) {
    std::ofstream(folder / "Labels.tdb", std::ios::trunc) << std::string(8192, 'x');
    auto fixed = maintenance.fix(DataFile::Labels);
    ASSERT_TRUE(fixed.ok());
    EXPECT_EQ(fixed.value().records, "0");
    EXPECT_EQ(fixed.value().note.rfind("Nothing could be recovered from the Labels file", 0), 0u)
        << fixed.value().note;
}

TEST_F(FileRepairTest, ADamagedEventsFileIsBlamedOnEventsAndItsEventsComeBack) {
    // The first page holds the file header and its schema; the events lie on page 2.
    FileDamage::zeroPage(folder / "Events.tdb", 0);
    auto store = Store::open(folder.path());
    ASSERT_TRUE(store.ok());
    EXPECT_EQ(store.value()->damagedFiles(), std::vector{DataFile::Events});
    store.value().reset();

    auto fixed = maintenance.fix(DataFile::Events);
    ASSERT_TRUE(fixed.ok()) << fixed.error().text;
    EXPECT_EQ(fixed.value().records, "3");
    auto repaired = reopen();
    EXPECT_EQ(repaired->events().fetch(2)->name, "Event 2");
    EXPECT_EQ(repaired->events().fetch(2)->boards, 341);
}

TEST_F(FileRepairTest, BoardsWhoseEventsFileVanishedGetRecreatedEvents) {
    for (bool zeroLength : {false, true}) {
        SCOPED_TRACE(zeroLength ? "zero length" : "missing");
        if (zeroLength)
            std::ofstream(folder / "Events.tdb", std::ios::trunc);
        else
            std::filesystem::remove(folder / "Events.tdb");
        {
            auto store = Store::open(folder.path());
            ASSERT_TRUE(store.ok());
            EXPECT_EQ(store.value()->damagedFiles(), std::vector{DataFile::Events});
        }
        auto fixed = maintenance.fix(DataFile::Events);
        ASSERT_TRUE(fixed.ok()) << fixed.error().text;
        EXPECT_NE(fixed.value().note.find("3 events were recreated"), std::string::npos);
        auto store = reopen();
        ASSERT_EQ(store->events().count(), 3);
        for (int e = 1; e <= 3; ++e) {
            Event event = *store->events().fetch(e);
            EXPECT_EQ(event.name, "Recovered event " + std::to_string(e));
            EXPECT_EQ(event.boards, 341);
            EXPECT_EQ(store->categories().fetch(event.category)->description, "Imported");
        }
        EXPECT_EQ(store->hands().countOfEvent(2), 341);
    }
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// Events as clubs have them: one never dealt, a second session numbered 25-32, a set with a
// gap (1-3 and 5-8) and a long one. A repair marks as lost exactly the boards that were there
// and are gone.
class RepairOfOddSetsTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    FileMaintenance maintenance{folder.path()};
    std::map<Board, Hand> original;
    std::mt19937 random{17};

    void SetUp() override {
        auto store = Store::open(folder.path());
        ASSERT_TRUE(store.ok());
        ASSERT_TRUE(store.value()->categories().insert({0, "Imported"}).ok());
        auto add = [&](const std::string& name, std::int32_t declared,
                       const std::vector<std::int32_t>& numbers) {
            Event event;
            event.name = name;
            event.category = 1;
            event.boards = declared;
            std::int32_t number = store.value()->events().insert(event).value().event;
            std::vector<Hand> hands;
            for (std::int32_t n : numbers) {
                hands.push_back(testing::randomHand(number, n, random));
                original[{number, n}] = hands.back();
            }
            if (!hands.empty()) {
                ASSERT_TRUE(store.value()->hands().insertAll(hands).ok());
            }
        };
        add("Never dealt", 24, {});
        add("Second session", 8, {25, 26, 27, 28, 29, 30, 31, 32});
        add("With a gap", 7, {1, 2, 3, 5, 6, 7, 8});
        std::vector<std::int32_t> long_(200);
        std::iota(long_.begin(), long_.end(), 1);
        add("Long", 200, long_);
        add("After", 16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    }

    std::filesystem::path handFile() const { return folder / "Hand.tdb"; }
    std::size_t pageOf(const Board& board) const {
        return testing::pagesOfBoards(FileDamage::contents(handFile()), original).at(board);
    }
    // The pages of the Hand file's keys.
    std::set<std::size_t> keyPages() const {
        std::string data = FileDamage::contents(handFile());
        std::set<std::size_t> pages;
        for (std::size_t page = 0; page < data.size() / FileDamage::kPage; ++page) {
            auto type = static_cast<unsigned char>(data[page * FileDamage::kPage + (page ? 0 : 100)]);
            if (type == 0x02 || type == 0x0a)
                pages.insert(page);
        }
        return pages;
    }

    // After a Fix: every board gone is marked lost and every board marked was there and is
    // gone; the Fix counted them. An event of which nothing at all is left may be marked as a
    // whole (board 0), but only when the key that tells which boards existed was lost too.
    void expectMarkedExactlyTheLost(const FileReport& report, bool keyLost) {
        auto store = Store::open(folder.path());
        ASSERT_TRUE(store.ok());
        std::set<Board> lost, marked;
        std::set<std::int32_t> wholeEvents;
        for (const auto& [board, hand] : original) {
            auto kept = store.value()->hands().fetch(board.first, board.second);
            if (!kept) {
                lost.insert(board);
                continue;
            }
            EXPECT_EQ(*kept, hand);
        }
        for (std::int32_t event = 1; event <= 5; ++event)
            for (std::int32_t board : store.value()->hands().lostBoards(event))
                (board == HandTable::kUnknownBoards ? wholeEvents.insert(event).second
                                                    : marked.insert({event, board}).second);
        EXPECT_FALSE(lost.empty());
        std::set<Board> notMarked, notLost;
        for (const Board& board : lost)
            if (!marked.count(board) && !wholeEvents.count(board.first))
                notMarked.insert(board);
        for (const Board& board : marked)
            if (!lost.count(board))
                notLost.insert(board);
        EXPECT_TRUE(notMarked.empty()) << notMarked.size() << " lost boards not marked, first "
                                       << notMarked.begin()->first << "/"
                                       << notMarked.begin()->second;
        EXPECT_TRUE(notLost.empty()) << notLost.size() << " marked boards not lost, first "
                                     << notLost.begin()->first << "/" << notLost.begin()->second;
        if (!keyLost) {
            EXPECT_TRUE(wholeEvents.empty());
        }
        const std::size_t newlyMarked = marked.size() - markedBefore.size();
        EXPECT_EQ(report.unreadable, static_cast<std::int64_t>(newlyMarked));
        EXPECT_NE(report.note.find("The deals of " + std::to_string(newlyMarked) + " boards"),
                  std::string::npos)
            << report.note;
        markedBefore = marked;
    }
    std::set<Board> markedBefore;
};

TEST_F(RepairOfOddSetsTest, ALostPageMarksOnlyTheBoardsThatWereOnIt) {
    for (Board board : {Board{2, 30}, Board{3, 5}, Board{4, 100}, Board{5, 16}}) {
        SCOPED_TRACE(std::to_string(board.first) + "/" + std::to_string(board.second));
        auto pages = testing::pagesOfBoards(FileDamage::contents(handFile()), original);
        if (!pages.count(board))
            continue;  // lost with an earlier page
        FileDamage::zeroPage(handFile(), pages.at(board));
        auto fixed = maintenance.fix(DataFile::Hand);
        ASSERT_TRUE(fixed.ok()) << fixed.error().text;
        expectMarkedExactlyTheLost(fixed.value(), false);
    }
    auto store = Store::open(folder.path());
    EXPECT_TRUE(store.value()->hands().lostBoards(1).empty()) << "never dealt, never marked";
}

TEST_F(RepairOfOddSetsTest, WithTheKeyGoneTooTheEventsThatHadBoardsTellWhich) {
    // The second session loses its last boards and the long set boards in its middle.
    std::set<std::size_t> pages = keyPages();
    ASSERT_FALSE(pages.empty());
    pages.insert(pageOf({2, 32}));
    pages.insert(pageOf({4, 150}));
    for (std::size_t page : pages)
        FileDamage::zeroPage(handFile(), page);
    auto fixed = maintenance.fix(DataFile::Hand);
    ASSERT_TRUE(fixed.ok()) << fixed.error().text;
    expectMarkedExactlyTheLost(fixed.value(), true);
    auto store = Store::open(folder.path());
    for (std::int32_t board : store.value()->hands().lostBoards(2))
        EXPECT_TRUE(board == HandTable::kUnknownBoards || board >= 25) << "a set numbered from 25 gets no lower board marked";
}

}  // namespace
}  // namespace tarvo
