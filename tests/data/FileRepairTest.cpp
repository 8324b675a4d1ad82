#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/FileMaintenance.h"
#include "data/Store.h"
#include "tests/support/FileDamage.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

using testing::FileDamage;
using Board = std::pair<std::int32_t, std::int32_t>;

// A Hand file of three events of 341 boards (1,023 in all). Every board carries a marker text
// in its North field, so that a test knows which page each board lies on.
class FileRepairTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    FileMaintenance maintenance{folder.path()};
    std::map<Board, Hand> original;

    static std::string marker(std::int32_t event, std::int32_t board) {
        char text[16];
        std::snprintf(text, sizeof text, "M%03d-%03d", event, board);
        return text;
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
                Hand hand;
                hand.event = e;
                hand.number = b;
                hand.north = marker(e, b);
                hand.dealer = "N";
                hand.vul = "Nil";
                hands.push_back(hand);
                original[{e, b}] = hand;
            }
            ASSERT_TRUE(store.value()->hands().insertAll(hands).ok());
        }
    }

    std::filesystem::path handFile() const { return folder / "Hand.tdb"; }

    // The boards whose marker lies on one of `pages` of the Hand file.
    std::set<Board> boardsOnPages(const std::set<std::size_t>& pages) const {
        std::string data = FileDamage::contents(handFile());
        std::set<Board> boards;
        for (std::size_t at = data.find('M'); at != std::string::npos; at = data.find('M', at + 1)) {
            int event = 0, board = 0;
            if (at + 8 <= data.size() &&
                std::sscanf(data.substr(at, 8).c_str(), "M%3d-%3d", &event, &board) == 2 &&
                original.count({event, board}) && pages.count(at / FileDamage::kPage))
                boards.insert({event, board});
        }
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
        EXPECT_EQ(store->hands().count(), static_cast<std::int64_t>(original.size() - missing.size()));
        EXPECT_EQ(missing, lost);
        std::set<Board> marked;
        for (int e = 1; e <= 3; ++e)
            for (std::int32_t board : store->hands().lostBoards(e))
                marked.insert({e, board});
        EXPECT_EQ(marked, lost);
    }
};

TEST_F(FileRepairTest, AZeroedPageLosesOnlyTheBoardsOnIt) {
    std::string data = FileDamage::contents(handFile());
    std::size_t page = FileDamage::pageOf(data, marker(2, 170));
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

    std::string data = FileDamage::contents(handFile());
    FileDamage::zeroPage(handFile(), FileDamage::pageOf(data, marker(1, 100)));
    std::string first = FileDamage::contents(handFile());
    ASSERT_TRUE(maintenance.fix(DataFile::Hand).ok());
    data = FileDamage::contents(handFile());
    FileDamage::zeroPage(handFile(), FileDamage::pageOf(data, marker(3, 100)));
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
