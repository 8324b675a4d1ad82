/*
 * Drives the export and import windows end to end in a temporary data folder. ChooseFileName
 * exports an event's prepared deals, ImportBRI reads a .BRI file back in, UpdateConfig sets the
 * export type the export window starts on, and BrowseEvents opens both windows. Modal dialogs and
 * message boxes go through the WindowTest fixture's seams. `dialogs.handle` sets what the next
 * dialog does and `dialogs.answerPath` answers a file or folder picker. `boxes` records every box
 * shown and answers the ones that follow. Most tests prepare an event and store a transfer folder
 * in Preferences before opening a window, because the window reads that folder when it is built.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <fstream>

#include "hands/HandExporter.h"
#include "shell/Preferences.h"
#include "shell/PrepareEvent.h"
#include "shell/windows/BrowseEvents.h"
#include "shell/windows/ChooseFileName.h"
#include "shell/windows/EventColumns.h"
#include "shell/windows/FileNameForm.h"
#include "shell/windows/ImportBRI.h"
#include "shell/windows/MakeDirectory.h"
#include "shell/windows/UpdateConfig.h"
#include "tests/shell/windows/WindowTestSupport.h"
#include "ui/BrowseTable.h"

namespace tarvo {
namespace {

using testing::click;
using testing::named;

class TransferWindowsTest : public testing::WindowTest {
  protected:
    // Creates folder/out on each call (this does nothing if it already exists), so any test can
    // use it first as a destination.
    std::filesystem::path out() {
        std::filesystem::create_directories(folder / "out");
        return folder / "out";
    }

    // Reads a size without throwing: a missing file gives 0, so an export that was never written
    // fails the size check instead of aborting the test.
    std::uintmax_t size(const std::filesystem::path& file) {
        std::error_code error;
        auto bytes = std::filesystem::file_size(file, error);
        return error ? 0 : bytes;
    }

    // An event with its deals made, exported from the window to `out()` as "Club3.BRI".
    std::int32_t exportedEvent() {
        // PrepareEvent must succeed, or the exports and size checks below have no deals to work
        // on.
        Event event = addEvent("Club Night 3", 2);
        EXPECT_TRUE(PrepareEvent(*context, event.event).ok());
        return event.event;
    }

    // Works an open import window: picks `file` in the file dialog, imports it and waits.
    void importThroughWindow(const std::filesystem::path& file) {
        // The path is queued before the handler runs, so the picker opened by "Select File to
        // Import" inside the handler receives it.
        dialogs.answerPath(QString::fromStdString(file.string()));
        dialogs.handle([](QDialog& dialog) {
            auto& window = dynamic_cast<ImportBRI&>(dialog);
            EXPECT_EQ(window.windowTitle(), "Import a .BRI File");
            click(window, "Select File to Import");
            // The spy is attached before the click so a quick import is still caught; the wait
            // gives up after 20 seconds.
            QSignalSpy ended(&window, &ImportBRI::importEnded);
            click(window, "Import Now");
            EXPECT_TRUE(ended.wait(20000));
            return QDialog::Rejected;  // "Close"
        });
    }
};

TEST_F(TransferWindowsTest, ExportThroughTheWindowsIntoANewFolderUnderANewName) {
    const std::int32_t event = exportedEvent();
    // The folder is stored with a trailing slash, the same form Preferences returns after a new
    // folder is made.
    ASSERT_TRUE(Preferences(paths).setTransferFolder(out().string() + "/").ok());
    ChooseFileName window(*context, event, nullptr);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Export Hand to Disk File.");
    EXPECT_EQ(named<QLabel>(window, "Event Name")->text(), "Club Night 3");
    EXPECT_EQ(named<QLabel>(window, "No. of Deals")->text(), "24");
    // The expected default name "ClubNigh" is eight characters of "Club Night 3" with its space
    // dropped.
    EXPECT_EQ(window.destination(), out() / "ClubNigh.BRI");
    EXPECT_EQ(store().events().fetch(event)->fileName, "") << "stored once a file is written";

    // Answers the folder dialog opened by the next click. After the accept, the window must make
    // Week12 inside the transfer folder and store it, with a slash, as the new transfer folder.
    dialogs.handle([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Create New Folder");
        named<QLineEdit>(dialog, "Enter New Sub-Folder Name ( up to  8 Characters)")
            ->setText("Week12");
        dialog.accept();
        return dialog.result();
    });
    click(window, "Create New Folder");
    EXPECT_TRUE(std::filesystem::is_directory(out() / "Week12"));
    EXPECT_EQ(Preferences(paths).transferFolder(), (out() / "Week12").string() + "/");

    dialogs.handle([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "G:FileNameForm");
        // The entered "9X.Y" is expected to become the file name "AX", placed in the new Week12
        // folder.
        named<QLineEdit>(dialog, "Enter a Name up to 8 Alphanumeric Characters  (no extension)")
            ->setText("9X.Y");
        click(dialog, "Save Changes");
        return dialog.result();
    });
    click(window, "Rename Export File");
    EXPECT_EQ(window.destination(), out() / "Week12" / "AX.BRI");
    EXPECT_EQ(store().events().fetch(event)->fileName, "") << "stored once written";

    click(window, "Export Now");
    EXPECT_EQ(store().events().fetch(event)->fileName, "AX");
    // 24 boards at 128 bytes each gives a 3072-byte .BRI file.
    EXPECT_EQ(size(out() / "Week12" / "AX.BRI"), 24u * 128u);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, " Transfer Successful");
    // The box text joins the caption and the full path with a "|".
    EXPECT_EQ(boxes.shown()[0].text, " File saved as|" + (out() / "Week12" / "AX.BRI").string());

    // Exporting again over its own file asks nothing.
    click(window, "Export Now");
    // Only a second success box appears and no Replace File question, because this file is the one
    // this event itself wrote.
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].title, " Transfer Successful");
}

// Each pass stores outputType A, B, C or D and opens a fresh window. The window must start on the
// format entry whose data is 0, 1, 2 or 3 and give a destination with the matching extension. Case
// is ignored here.
TEST_F(TransferWindowsTest, TheExportWindowStartsAtTheTransferTypeOfTheSettings) {
    const std::int32_t event = exportedEvent();
    ASSERT_TRUE(Preferences(paths).setTransferFolder(out().string() + "/").ok());
    const char* types[] = {"A", "B", "C", "D"};
    const char* endings[] = {".BRI", ".pbn", ".dup", ".dge"};
    for (int i = 0; i < 4; ++i) {
        Config config = store().config().fetchOrCreate().value();
        config.outputType = types[i];
        ASSERT_TRUE(store().config().update(config).ok());
        ChooseFileName window(*context, event, nullptr);
        EXPECT_EQ(window.formatChoice()->currentData().toInt(), i) << types[i];
        const std::string name = window.destination().filename().string();
        EXPECT_TRUE(QString::fromStdString(name).endsWith(endings[i], Qt::CaseInsensitive))
            << types[i] << ": " << name;
    }
}

// Each pass picks one format on a fresh settings window, saves it, then checks that the export
// window starts on that format, uses a capital extension and writes the file. The stored type is
// the caption's first letter: "D   .DGE deal file" stores "D".
TEST_F(TransferWindowsTest, TheSettingsOfferEveryExportFormatAndTheExportStartsAtTheChosenOne) {
    const std::int32_t event = exportedEvent();
    ASSERT_TRUE(Preferences(paths).setTransferFolder(out().string() + "/").ok());
    const std::pair<const char*, const char*> types[] = {
        {"D   .DGE deal file", "DGE"}, {"C   .DUP deal file", "DUP"},
        {"B   .PBN deal file", "PBN"}, {"A   .BRI deal file", "BRI"}};
    for (const auto& [caption, format] : types) {
        UpdateConfig settings(*context, nullptr);
        settings.show();
        // No label on the settings window may still limit exports to .BRI.
        for (const QLabel* label : settings.findChildren<QLabel*>())
            EXPECT_FALSE(label->text().contains("Only .BRI")) << label->text().toStdString();
        QRadioButton* button = named<QRadioButton>(settings, caption);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        click(settings, "Save Settings");
        EXPECT_EQ(store().config().fetch()->outputType, std::string(1, caption[0]));

        ChooseFileName window(*context, event, nullptr);
        EXPECT_EQ(window.formatChoice()->currentText(), format);
        const auto written = window.destination();
        EXPECT_EQ(written.extension().string(), std::string(".") + format)
            << "every export's extension in capitals";
        click(window, "Export Now");
        EXPECT_TRUE(std::filesystem::exists(written)) << written;
    }
}

TEST_F(TransferWindowsTest, AFileNotWrittenForThisEventIsReplacedOnlyWhenTheOperatorSaysSo) {
    const std::int32_t event = exportedEvent();
    // This is stored without a trailing slash, yet the default destination must still land inside
    // out().
    ASSERT_TRUE(Preferences(paths).setTransferFolder(out().string()).ok());
    // Both files hold 20 bytes ("another club's deals"), so a size of 20 afterwards means the file
    // was left untouched.
    std::ofstream(out() / "ClubNigh.BRI") << "another club's deals";
    std::ofstream(out() / "Week12.BRI") << "another club's deals";
    ChooseFileName window(*context, event, nullptr);
    dialogs.handle([](QDialog& dialog) {
        named<QLineEdit>(dialog, "Enter a Name up to 8 Alphanumeric Characters  (no extension)")
            ->setText("Week12");
        click(dialog, "Save Changes");
        return dialog.result();
    });
    click(window, "Rename Export File");
    // In this test, answer 2 declines the Replace File box and answer 1 accepts it.
    boxes.answer(2);
    click(window, "Export Now");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Replace File");
    EXPECT_EQ(size(out() / "Week12.BRI"), 20u);
    EXPECT_EQ(store().events().fetch(event)->fileName, "") << "a refused export";

    // A fresh window starts again on the default name ClubNigh.BRI. Declining keeps the 20 bytes;
    // accepting writes the full 3072.
    ChooseFileName again(*context, event, nullptr);
    boxes.answer(2);
    click(again, "Export Now");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(size(out() / "ClubNigh.BRI"), 20u);
    boxes.answer(1);
    click(again, "Export Now");
    EXPECT_EQ(size(out() / "ClubNigh.BRI"), 24u * 128u);
}

TEST_F(TransferWindowsTest, SaveToFolderTakesTheChosenFolderAndACancelChangesNothing) {
    const std::int32_t event = exportedEvent();
    ChooseFileName window(*context, event, nullptr);
    // A cancelled folder picker leaves the transfer folder unset, which reads back as an empty
    // string.
    dialogs.answerPath(std::nullopt);
    click(window, "Save to Folder");
    EXPECT_EQ(Preferences(paths).transferFolder(), "");
    dialogs.answerPath(QString::fromStdString(out().string() + "/"));
    click(window, "Save to Folder");
    // The seam records a folder picker as "folder:" followed by its title.
    EXPECT_EQ(dialogs.seen().back(), "folder:Choose the Default directory");
    EXPECT_EQ(Preferences(paths).transferFolder(), out().string() + "/");
    EXPECT_EQ(window.destination(), out() / "ClubNigh.BRI");

    // PBN is offered beside BRI.
    window.formatChoice()->setCurrentText("PBN");
    EXPECT_EQ(window.destination(), out() / "ClubNigh.PBN");
    click(window, "Export Now");
    EXPECT_GT(size(out() / "ClubNigh.PBN"), 0u);
}

TEST_F(TransferWindowsTest, ExportAndImportThroughTheBrowserShowTheImportedEvent) {
    const std::int32_t event = exportedEvent();
    ASSERT_TRUE(Preferences(paths).setTransferFolder(out().string() + "/").ok());
    BrowseEvents browser(*context, {}, nullptr, nullptr);
    // The browser lives on the stack, and Qt's delete-on-close would schedule a delete of an
    // object the stack also destroys.
    browser.setAttribute(Qt::WA_DeleteOnClose, false);
    browser.show();
    // Tab 1 holds the full event list. The event is highlighted there so that Export acts on it.
    browser.tabs()->setCurrentIndex(1);
    ASSERT_TRUE(browser.allList()->highlightKey(event));

    // Export opens the export window modally; the handler exports at once and then closes it.
    dialogs.handle([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "ChooseFileName");
        click(dialog, "Export Now");
        return QDialog::Rejected;
    });
    click(browser, "Export");
    ASSERT_EQ(size(out() / "ClubNigh.BRI"), 24u * 128u);

    // The set is the exported event's own: imported once the director confirms the repeat.
    boxes.answer(1);
    // The import handler is queued before Import is clicked; the two repeat boxes are answered by
    // the box seam.
    importThroughWindow(out() / "ClubNigh.BRI");
    click(browser, "Import");
    EXPECT_TRUE(boxes.saw("Set Played Before"));
    EXPECT_TRUE(boxes.saw("Deals Played Before"));
    // After importing, the browser must switch to tab 0, filtered on category 1, "Imported", where
    // the new event is the only row.
    EXPECT_EQ(browser.filter(), (CategoryChoice{1, "Imported"}));
    EXPECT_EQ(browser.tabs()->currentIndex(), 0);
    // Lets queued events run before the filtered model is read.
    QApplication::processEvents();
    auto* model = static_cast<EventModel*>(browser.filteredList()->browseModel());
    ASSERT_EQ(model->total(), 1);
    const Event imported = model->record(0);
    // The imported event is named after the file, "ClubNigh", not after the exported event.
    EXPECT_EQ(imported.name, "ClubNigh");
    EXPECT_EQ(imported.boards, 24);
    // The boards came back as they went out.
    auto before = store().hands().ofEvent(event);
    auto after = store().hands().ofEvent(imported.event);
    ASSERT_EQ(after.size(), 24u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].north, before[i].north);
        EXPECT_EQ(after[i].west, before[i].west);
        EXPECT_EQ(after[i].dealer, before[i].dealer);
    }
}

TEST_F(TransferWindowsTest, ALargeImportRunsOnAWorkerAndABadFileStoresNothing) {
    // 999 boards: the window stays live while a worker stores them.
    Event big = addEvent("Big", 2, 0, 999);
    ASSERT_TRUE(PrepareEvent(*context, big.event).ok());
    // Written directly with HandExporter, bypassing the window, as out()/BIG.BRI.
    ASSERT_TRUE(
        HandExporter(store()).exportEvent(big.event, out(), "BIG", DealFileFormat::Bri).ok());
    ImportBRI window(*context, nullptr);
    window.show();
    window.fileField()->setText(QString::fromStdString((out() / "BIG.BRI").string()));
    QSignalSpy ended(&window, &ImportBRI::importEnded);
    boxes.answer(1);  // the set of "Big" again: confirmed
    click(window, "Import Now");
    // Allows for a worker that has already finished by the time the click returns.
    EXPECT_TRUE(window.busy() || ended.count() == 1);
    // Up to 60 seconds are allowed for storing 999 boards.
    ASSERT_TRUE(ended.wait(60000));
    ASSERT_TRUE(window.lastOutcome() && window.lastOutcome()->ok());
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].title, "Set Played Before");
    EXPECT_EQ(boxes.shown()[1].title, "Deals Played Before");
    const auto& outcome = window.lastOutcome()->value();
    EXPECT_EQ(store().hands().countOfEvent(outcome.event), 999);
    EXPECT_EQ(window.adviseLine()->text(),
              "File Successfully Imported. Assigned to Category :Imported");
    // A successful import clears the file field.
    EXPECT_TRUE(window.fileField()->text().isEmpty());

    {
        // One 128-byte record, the size of a single board, made only of '7' characters. The
        // expected message places the failure at board 1, North's card 1.
        std::ofstream file(out() / "BAD.BRI", std::ios::binary);
        file << std::string(128, '7');
    }
    window.fileField()->setText(QString::fromStdString((out() / "BAD.BRI").string()));
    click(window, "Import Now");
    ASSERT_TRUE(ended.wait(20000));
    // lastOutcome now holds this second run's result.
    EXPECT_FALSE(window.lastOutcome()->ok());
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[2].title, "Import a .BRI File");
    // The box names the file, the board and the reason.
    EXPECT_EQ(boxes.shown()[2].text.rfind(
                  "Cannot import " + (out() / "BAD.BRI").string() + ". Board 1: North's card 1", 0),
              0u)
        << boxes.shown()[2].text;
    // Two events remain, "Big" and its imported copy, so the bad file stored no event.
    EXPECT_EQ(store().events().count(), 2);
}

}  // namespace
}  // namespace tarvo
