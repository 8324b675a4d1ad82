/*
 * Exercises the runtime file manager window, and the startup helpers that use it, over data files
 * that Startup builds in a temporary folder for each test. The run helper starts a maintenance
 * action and turns the event loop until actionFinished, so tests read the model's record counts
 * and disk names only after the work ends. Rows are found by their DataFile rather than by
 * position. A message-box seam records every box shown, for checks on titles, texts and counts,
 * and supplies scripted Yes/No answers. Files are made busy by opening a store on them, either
 * through the context or directly.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "data/IniFile.h"
#include "data/Store.h"
#include "shell/AppContext.h"
#include "shell/Startup.h"
#include "shell/windows/FileManagerModel.h"
#include "shell/windows/RuntimeFileManager.h"
#include "shell/windows/StartupWindows.h"
#include "tests/support/TempFolder.h"
#include "ui/MessageBox.h"
#include "ui/ProgressWindow.h"

namespace tarvo {
namespace {

class RuntimeFileManagerTest : public ::testing::Test {
  protected:
    // Startup creates the data files; the store is closed so that each window under test opens the
    // files itself.
    void SetUp() override {
        ASSERT_TRUE(Startup(context).run().ok());
        context.closeStore();
    }
    // Runs an action and waits for it to end, the event loop turning meanwhile.
    bool run(RuntimeFileManager& window, MaintenanceAction action) {
        // The lambda captures finished by reference, so the connection is removed before returning
        // to keep later signals from writing to a dead local.
        bool finished = false;
        auto connection = QObject::connect(&window, &RuntimeFileManager::actionFinished,
                                           [&] { finished = true; });
        // When the action does not start, there is no wait and false is returned; otherwise the
        // wait allows up to 20000 ms.
        bool started = window.runAction(action);
        if (started) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, 20000));
        }
        QObject::disconnect(connection);
        return started;
    }
    // Returns -1 when the file has no row in the model.
    int row(const RuntimeFileManager& window, DataFile file) {
        for (int r = 0; r < window.model()->rowCount(); ++r)
            if (window.model()->file(r) == file)
                return r;
        return -1;
    }
    QString cell(const RuntimeFileManager& window, int r, int column) {
        return window.model()->index(r, column).data().toString();
    }

    testing::TempFolder folder;
    AppContext context{AppPaths{folder.path(), folder / "config"}};
    ui::MessageBoxSeam boxes;
};

TEST_F(RuntimeFileManagerTest, TheWindowListsTheSixFilesWithEveryButtonAndTip) {
    RuntimeFileManager window(context);
    EXPECT_EQ(window.windowTitle(), "Runtime File Manager");
    QStringList files;
    for (int r = 0; r < window.model()->rowCount(); ++r)
        files << cell(window, r, FileManagerModel::FileColumn);
    EXPECT_EQ(files, QStringList({"Category", "Config", "Events", "Hand", "Labels", "stats"}));
    // Record counts show "?" until some action has filled them in.
    EXPECT_EQ(cell(window, 0, FileManagerModel::RecordsColumn), "?");
    EXPECT_EQ(window.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
              "Disk name");
    const std::map<QString, QString> tips{
        {"&Tag All", "Tag all the files"},
        {"&Untag All", "Untag all of the files"},
        {"&Build", "Build the key files for the tagged data files"},
        {"&Pack", "Pack the tagged data files"},
        {"&Release", "Release any held records in the tagged files"},
        {"Fre&shen", "Copy the records into a new file"},
        {"I&nfo", "Get information about each file"},
        {"&Create", "Create any non-existent files"},
        {"D&one", "Close this window"}};
    // Each caption must match a button with that tooltip; found catches a button that is missing
    // altogether.
    for (const auto& [caption, tip] : tips) {
        bool found = false;
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->text() == caption) {
                found = true;
                EXPECT_EQ(b->toolTip(), tip) << caption.toStdString();
            }
        EXPECT_TRUE(found) << caption.toStdString();
    }
}

TEST_F(RuntimeFileManagerTest, WithNoRowTaggedTheActionRunsOnTheHighlightedFileOnly) {
    RuntimeFileManager window(context);
    window.show();
    // Despite its name, events holds the row of the Category file.
    const int events = row(window, DataFile::Category);
    window.list()->setCurrentIndex(window.model()->index(events, 0));
    // With nothing tagged, Info runs on the highlighted Category row only: it gets 10 records and
    // a disk name ending in Category.tdb, and every other row stays "?".
    ASSERT_TRUE(run(window, MaintenanceAction::Info));
    EXPECT_EQ(cell(window, events, FileManagerModel::RecordsColumn), "10");
    EXPECT_TRUE(cell(window, events, FileManagerModel::DiskNameColumn).endsWith("Category.tdb"));
    for (int r = 0; r < window.model()->rowCount(); ++r) {
        if (r != events) {
            EXPECT_EQ(cell(window, r, FileManagerModel::RecordsColumn), "?") << r;
        }
    }

    // A click tags a row; tagged rows run and the highlighted one does not.
    const int labels = row(window, DataFile::Labels);
    const int hand = row(window, DataFile::Hand);
    // Clicking column 1 of the Labels row tags it, and Hand is tagged through the model; Config is
    // highlighted but untagged, so Build must touch only Labels (1 record) and Hand (0) while
    // Config stays "?".
    QTest::mouseClick(window.list()->viewport(), Qt::LeftButton, {},
                      window.list()->visualRect(window.model()->index(labels, 1)).center());
    EXPECT_TRUE(window.model()->tagged(labels));
    window.model()->toggleTag(hand);
    window.list()->setCurrentIndex(window.model()->index(row(window, DataFile::Config), 0));
    ASSERT_TRUE(run(window, MaintenanceAction::Build));
    EXPECT_EQ(cell(window, labels, FileManagerModel::RecordsColumn), "1");
    EXPECT_EQ(cell(window, hand, FileManagerModel::RecordsColumn), "0");
    // Deferred deletes are flushed first, so a progress window already scheduled for deletion is
    // gone before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.findChildren<ui::ProgressWindow*>().isEmpty())
        << "the progress window goes when the work is done";
    EXPECT_EQ(cell(window, row(window, DataFile::Config), FileManagerModel::RecordsColumn), "?");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(RuntimeFileManagerTest, SpaceTagsAndUntagsTheHighlightedFile) {
    RuntimeFileManager window(context);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.list()->setFocus();
    // Down moves the highlight onto a row and Space toggles that row's tag; a second Space on the
    // next row untags it while the first row stays tagged.
    QTest::keyClick(window.list(), Qt::Key_Down);
    const int highlighted = window.list()->currentIndex().row();
    ASSERT_GE(highlighted, 0);
    QTest::keyClick(window.list(), Qt::Key_Space);
    EXPECT_TRUE(window.model()->tagged(highlighted));
    QTest::keyClick(window.list(), Qt::Key_Down);
    QTest::keyClick(window.list(), Qt::Key_Space);
    EXPECT_TRUE(window.model()->tagged(highlighted + 1));
    QTest::keyClick(window.list(), Qt::Key_Space);
    EXPECT_FALSE(window.model()->tagged(highlighted + 1));
    EXPECT_TRUE(window.model()->tagged(highlighted));
}

TEST_F(RuntimeFileManagerTest, FilesHeldByAnotherWindowGetTheExclusiveAccessMessage) {
    RuntimeFileManager window(context);
    window.show();
    // Opening the store through the context holds the files, as another window would.
    ASSERT_TRUE(context.openStore().ok());  // another window has the files open
    window.tagAll();
    ASSERT_TRUE(run(window, MaintenanceAction::Pack));
    // Pack over all six tagged files must show one File Access Error per file and still carry on.
    ASSERT_EQ(boxes.shown().size(), 6u) << "one message per file, and the run goes on";
    EXPECT_EQ(boxes.shown()[0].title, "File Access Error");
    // rfind with start position 0 checks only that the text begins with this prefix; what follows
    // Error is not compared.
    EXPECT_EQ(boxes.shown()[0].text.rfind("This option requires exclusive file access.|Please "
                                          "ensure no other users are in the system. |An error "
                                          "occured trying to open the file : Error ",
                                          0),
              0u);
    // After the context lets go, Pack must run without any new box, and Category keeps its 10
    // records.
    context.releaseStore();
    ASSERT_TRUE(run(window, MaintenanceAction::Pack));
    EXPECT_EQ(boxes.shown().size(), 6u) << "once the window has let go, the files are free";
    EXPECT_EQ(cell(window, row(window, DataFile::Category), FileManagerModel::RecordsColumn), "10");
}

TEST_F(RuntimeFileManagerTest, UpgradeTagsEveryFileFreshensThemAndCloses) {
    // The flag is set only around runUpgrade and cleared afterwards, so the later store call is
    // not treated as an upgrade.
    context.upgradeRequested = true;
    // Removing Labels.tdb shows that the upgrade recreates a missing file, empty.
    std::filesystem::remove(folder / "Labels.tdb");
    const bool complete = StartupWindows::runUpgrade(context);
    context.upgradeRequested = false;
    auto store = context.store();
    ASSERT_TRUE(store.ok());
    EXPECT_EQ(store.value()->categories().count(), 10) << "records are kept";
    EXPECT_EQ(store.value()->labels().count(), 0) << "a missing file comes back empty";
    // The run counts as complete exactly when no message box was shown.
    EXPECT_EQ(complete, boxes.shown().empty());

    // Files held by another program cannot be freshened: the run says so and is not complete.
    context.closeStore();
    // Store::open holds the files outside the context, so freshening them must fail with a File
    // Access Error and runUpgrade must return false.
    auto held = Store::open(folder.path());
    ASSERT_TRUE(held.ok());
    context.upgradeRequested = true;
    EXPECT_FALSE(StartupWindows::runUpgrade(context));
    EXPECT_TRUE(boxes.saw("File Access Error"));
}

TEST_F(RuntimeFileManagerTest, TheBadFileOfferCanGoOnOrFixAndEnd) {
    // Writes Category as the BadFile entry in the application section of the working ini, which
    // Startup then reports through badFile.
    ASSERT_TRUE(IniFile::write(context.paths().workingIni(), Startup::kApplicationSection,
                               "BadFile", "Category"));
    Startup startup(context);
    // With No, the offer returns GoOn and leaves the entry in place for the next start.
    boxes.answer(2);  // No
    EXPECT_EQ(StartupWindows::offerRepair(context, startup.badFile()),
              StartupWindows::Repair::GoOn);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Warning");
    EXPECT_EQ(boxes.shown()[0].text,
              "Warning : The program may have crashed attempting to open the file Category. Do "
              "you wish to have the program attempt to fix the file ? ");
    EXPECT_EQ(startup.badFile(), "Category") << "left for the next start";

    // With Yes, the file is repaired, an Information box is shown, the entry is cleared and all 10
    // categories remain.
    boxes.answer(1);  // Yes
    EXPECT_EQ(StartupWindows::offerRepair(context, startup.badFile()),
              StartupWindows::Repair::EndProgram);
    EXPECT_TRUE(boxes.saw("Information"));
    EXPECT_EQ(startup.badFile(), "");
    EXPECT_EQ(context.store().value()->categories().count(), 10) << "fixed, nothing lost";
    // An empty file name asks nothing and returns None.
    EXPECT_EQ(StartupWindows::offerRepair(context, ""), StartupWindows::Repair::None);
}

}  // namespace
}  // namespace tarvo
