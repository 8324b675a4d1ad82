/*
 * Tests UpdateConfig, the configuration window, against a store and AppContext built on a
 * temporary folder. The tests cover how the window shows the Config record across seven tabs and
 * what saving, discarding and closing write. They also cover the transfer-folder and serial-port
 * tabs, which write to Preferences and the user INI file. Controls are found by accessible name
 * through the local `named` helper, or by object name for choice groups and spin boxes. SetUp
 * seeds the record with distinctive values, so each test can tell a field it changed from one it
 * left alone. MessageBoxSeam records every box shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "data/IniFile.h"
#include "data/Store.h"
#include "dealer/SystemPortDirectory.h"
#include "shell/AppContext.h"
#include "shell/Preferences.h"
#include "shell/Startup.h"
#include "shell/windows/SerialPortTab.h"
#include "shell/windows/TransferFileTab.h"
#include "shell/windows/UpdateConfig.h"
#include "tests/support/TempFolder.h"
#include "ui/CardView.h"
#include "ui/ChoiceGroup.h"
#include "ui/MessageBox.h"

namespace tarvo {
namespace {

// Returns the first child of type T whose accessible name matches. Failing that, it returns one
// with no accessible name whose accessible description matches. A miss records a non-fatal failure
// and returns nullptr.
template <typename T>
T* named(QWidget& window, const QString& accessibleName) {
    for (T* w : window.findChildren<T*>())
        if (w->accessibleName() == accessibleName)
            return w;
    // A text label reads its text; what it is, is its description.
    for (T* w : window.findChildren<T*>())
        if (w->accessibleName().isEmpty() && w->accessibleDescription() == accessibleName)
            return w;
    ADD_FAILURE() << "no control named " << accessibleName.toStdString();
    return nullptr;
}

class UpdateConfigTest : public ::testing::Test {
  protected:
    // The config folder must exist before the store is opened. The record is then given values
    // later tests check for: B hand records, card back 3, port 2 and a page height of 297.00.
    void SetUp() override {
        std::filesystem::create_directories(context.paths().configFolder);
        Store& store = *context.store().value();
        Config config = store.config().fetchOrCreate().value();
        config.repHeader = "Club Championship";
        config.handRecord = "B";
        config.cardBacks = 3;
        config.serialPort = 2;
        // Decimal(29700, 2) is 297.00, which the window shows as 297.0.
        config.labelPageHeight = Decimal(29700, 2);
        config.randomNo1 = 4711;
        ASSERT_TRUE(store.config().update(config).ok());
    }
    // Reads the record afresh from the store, so checks see what was saved rather than the
    // window's copy.
    Config stored() { return context.store().value()->config().fetch().value(); }

    // Declared before context because members are built in declaration order and context takes its
    // paths from folder.
    testing::TempFolder folder;
    AppContext context{AppPaths{folder.path(), folder / "config"}};
    ui::MessageBoxSeam boxes;
};

TEST_F(UpdateConfigTest, TheWindowShowsEveryTabWithItsCaptionsAndTheRecord) {
    UpdateConfig window(context, nullptr);
    EXPECT_EQ(window.windowTitle(), "Editing the Configuration  Record");
    QStringList tabs;
    for (int i = 0; i < window.tabs()->count(); ++i)
        tabs << window.tabs()->tabText(i);
    EXPECT_EQ(tabs, QStringList({"&General", "&Hand Records", "&Travelers", "Serial &Port",
                                 "&Cards", "Transfer File", "Labels"}));
    // Buttons are matched on their full text, including the & mnemonic marker.
    for (const char* caption : {"&Save Settings", "&Discard Changes", "Close"}) {
        bool found = false;
        for (QPushButton* b : window.findChildren<QPushButton*>())
            found |= b->text() == caption;
        EXPECT_TRUE(found) << caption;
    }
    for (const char* check :
         {"Enter Key functions as Tab", "Auto Forward after Successful Deal", "Smart Suit Display"})
        EXPECT_NE(named<QCheckBox>(window, check), nullptr);
    EXPECT_EQ(named<QLineEdit>(window, "Header")->text(), "Club Championship");
    EXPECT_EQ(named<QLineEdit>(window, "Header")->maxLength(), 50);
    EXPECT_EQ(named<QLineEdit>(window, "Footer 4")->maxLength(), 35);
    EXPECT_TRUE(named<QRadioButton>(window, "B   12 to a page")->isChecked());
    EXPECT_NE(named<QRadioButton>(window, "Style 2. No MP column. No Match pointing figures."),
              nullptr);
    EXPECT_NE(named<QLabel>(window, "Standard cards note"), nullptr);
    EXPECT_EQ(window.serialPortTab()->port(), 2);
    // The 297.00 stored in SetUp.
    EXPECT_DOUBLE_EQ(named<QDoubleSpinBox>(window, "Page Height")->value(), 297.0);
    // The chosen back is previewed: back 3 is the painter's card 56, back 13 card 67.
    EXPECT_EQ(window.backPreview()->value(), 56);
    named<QRadioButton>(window, "Back 13")->click();
    EXPECT_EQ(window.backPreview()->value(), 67);
    EXPECT_EQ(window.backPreview()->mode(), 1);
    // The sorting note is there for standard cards only.
    QLabel* note = named<QLabel>(window, "Standard cards note");
    named<QRadioButton>(window, "Standard")->click();
    // isHidden is used because the window is never shown, so isVisible would be false for every
    // control in it.
    EXPECT_FALSE(note->isHidden());
    // edited() reflects the choices as they now stand in the window, before any save.
    EXPECT_FALSE(window.edited().barCoded());
    named<QRadioButton>(window, "Bar Coded")->click();
    EXPECT_TRUE(note->isHidden());
    EXPECT_EQ(window.edited().cardType, "Bar Coded");
}

// A new data folder's record leaves these settings blank; the window shows what the program
// uses for them, and keeps them blank unless the operator chooses otherwise.
TEST(UpdateConfigOnANewFolder, ShowsTheSettingsTheProgramWillUseAndLeavesBlanksBlank) {
    testing::TempFolder folder;
    AppContext context{AppPaths{folder.path(), folder / "config"}};
    std::filesystem::create_directories(context.paths().configFolder);
    // Startup creates the record with these settings left blank.
    ASSERT_TRUE(Startup(context).run().ok());
    ui::MessageBoxSeam boxes;
    // Reads the record anew on each call.
    auto stored = [&] { return context.store().value()->config().fetchOrCreate().value(); };
    const Config blank = stored();
    ASSERT_EQ(blank.cardBacks, 0);
    ASSERT_EQ(blank.labelPageHeight.scaled(), 0);
    ASSERT_TRUE(blank.showCards.empty() && blank.cardType.empty() && blank.nsNumber.empty());
    {
        UpdateConfig window(context, nullptr);
        // Looks a group up by object name; a missing group gives "(no group)", so the comparison
        // fails with a readable value.
        auto choice = [&](const char* name) {
            auto* group = window.findChild<ui::ChoiceGroup*>(QString::fromLatin1(name));
            return group ? group->value() : QStringLiteral("(no group)");
        };
        // A missing spin box gives -1.0, which no expected measure equals.
        auto measure = [&](const char* name) {
            auto* box = window.findChild<QDoubleSpinBox*>(QString::fromLatin1(name));
            return box ? box->value() : -1.0;
        };
        EXPECT_EQ(choice("HandRecord"), "A");
        EXPECT_EQ(choice("Traveller"), "A");
        EXPECT_EQ(choice("NSNumber"), "N") << "pair numbers print only for Y";
        EXPECT_EQ(choice("CardBacks"), "1");
        EXPECT_EQ(choice("ShowCards"), "Yes") << "backs show only for No";
        EXPECT_EQ(choice("CardType"), "Standard") << "bar-coded only for Bar Coded";
        EXPECT_EQ(window.backPreview()->value(), ui::CardView::backValue(1));
        // No stock chosen: the first stock, "4x2" on A4, is the one labels print on.
        EXPECT_DOUBLE_EQ(measure("LabelPageHeight"), 297.0);
        EXPECT_DOUBLE_EQ(measure("LabelPageWidth"), 210.0);
        EXPECT_DOUBLE_EQ(measure("LabelLeftMargin"), 22.0);
        EXPECT_DOUBLE_EQ(measure("LabelTopMargin"), 5.0);
        EXPECT_DOUBLE_EQ(measure("LabelHeight"), 74.0);
        EXPECT_DOUBLE_EQ(measure("LabelWidth"), 94.0);
        auto* font = window.findChild<QSpinBox*>(QStringLiteral("LabelFont"));
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->value(), 12);
        // Saved with nothing touched.
        ASSERT_TRUE(window.save());
    }
    EXPECT_EQ(stored(), blank) << "saved unchanged, the blank settings stay blank";

    {
        UpdateConfig window(context, nullptr);
        // One card back and one measure are changed.
        named<QRadioButton>(window, "Back 5")->click();
        window.findChild<QDoubleSpinBox*>(QStringLiteral("LabelWidth"))->setValue(90.0);
        ASSERT_TRUE(window.save());
    }
    const Config chosen = stored();
    // Back 5 is stored and the width becomes 90.00.
    EXPECT_EQ(chosen.cardBacks, 5);
    EXPECT_EQ(chosen.labelWidth, Decimal(9000, 2));
    EXPECT_EQ(chosen.labelPageHeight, Decimal(29700, 2)) << "the stock is written whole";
    // Show cards was not touched, so it stays blank.
    EXPECT_TRUE(chosen.showCards.empty());
    // Neither save showed a box.
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(UpdateConfigTest, SavingWritesOnlyItsChangesOverTheRecordAsItIsNow) {
    UpdateConfig window(context, nullptr);
    // Three edits in the window, none yet saved.
    named<QLineEdit>(window, "Header")->setText("Spring Congress");
    named<QRadioButton>(window, "C   9 to a page")->click();
    named<QCheckBox>(window, "Enter Key functions as Tab")->setChecked(true);
    // Meanwhile another window sets a label stock and new seeds.
    {
        Store& store = *context.store().value();
        Config other = store.config().fetch().value();
        other.labelPageWidth = Decimal(21000, 2);
        other.labelFont = 14;
        other.randomNo2 = 99;
        ASSERT_TRUE(store.config().update(other).ok());
    }
    // Set only if save emits saved.
    bool saved = false;
    QObject::connect(&window, &UpdateConfig::saved, [&] { saved = true; });
    ASSERT_TRUE(window.save());
    EXPECT_TRUE(saved);
    Config now = stored();
    EXPECT_EQ(now.repHeader, "Spring Congress");
    EXPECT_EQ(now.handRecord, "C");
    // The record as it is at save time is the base. The other window's width, font and seed
    // survive, and so do SetUp's randomNo1 and cardBacks, which the window left alone.
    EXPECT_EQ(now.labelPageWidth, Decimal(21000, 2)) << "the other window's change is kept";
    EXPECT_EQ(now.labelFont, 14);
    EXPECT_EQ(now.randomNo1, 4711);
    EXPECT_EQ(now.randomNo2, 99);
    EXPECT_EQ(now.cardBacks, 3);
    // The Enter-as-Tab choice goes to Preferences and to the AppContext, not to the Config record.
    EXPECT_TRUE(Preferences(context.paths()).enterTab());
    EXPECT_TRUE(context.enterTab);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(UpdateConfigTest, StyleEAndEveryExportTypeCanBeChosen) {
    {
        UpdateConfig window(context, nullptr);
        named<QRadioButton>(window, "E   with double-dummy analysis")->click();
        named<QRadioButton>(window, "D   .DGE deal file")->click();
        // No label on the window may still limit exports to .BRI.
        for (QLabel* label : window.findChildren<QLabel*>())
            EXPECT_FALSE(label->text().contains("Only .BRI")) << label->text().toStdString();
        ASSERT_TRUE(window.save());
    }
    EXPECT_EQ(stored().handRecord, "E");
    EXPECT_EQ(stored().outputType, "D");
    // A fresh window must read both choices back from the record.
    UpdateConfig again(context, nullptr);
    EXPECT_TRUE(named<QRadioButton>(again, "E   with double-dummy analysis")->isChecked());
    EXPECT_TRUE(named<QRadioButton>(again, "D   .DGE deal file")->isChecked());
}

TEST_F(UpdateConfigTest, DiscardAndCloseLeaveTheRecordAsItWas) {
    const Config before = stored();
    // Each button is tried on its own fresh window; both must hide it and write nothing.
    for (const char* button : {"Discard Changes", "Close"}) {
        UpdateConfig window(context, nullptr);
        window.show();
        named<QLineEdit>(window, "Header")->setText("Not kept");
        named<QCheckBox>(window, "Smart Suit Display")->setChecked(true);
        named<QPushButton>(window, button)->click();
        EXPECT_FALSE(window.isVisible()) << button;
        EXPECT_EQ(stored(), before) << button;
    }
    // Nor did either window set the Enter-as-Tab preference.
    EXPECT_FALSE(Preferences(context.paths()).enterTab());
}

TEST_F(UpdateConfigTest, TheTransferFolderIsWrittenAsChosenAndANewFolderIsMadeInsideIt) {
    UpdateConfig window(context, nullptr);
    TransferFileTab* tab = window.transferFileTab();
    std::string base = (folder / "deals").string();
    std::filesystem::create_directories(base);
    // acceptFolder adds the trailing slash; a folder that already ends in one keeps a single
    // slash.
    ASSERT_TRUE(tab->acceptFolder(QString::fromStdString(base)));
    EXPECT_EQ(Preferences(context.paths()).transferFolder(), base + "/");
    ASSERT_TRUE(tab->acceptFolder(QString::fromStdString(base + "/")));
    EXPECT_EQ(Preferences(context.paths()).transferFolder(), base + "/") << "kept unchanged";

    // makeNewFolder makes the entry's name inside the current folder and moves to it. The tab's
    // folder, Preferences and the context's default file location all become base/Week12/, and the
    // entry is cleared.
    tab->newFolderEntry()->setText("Week12");
    ASSERT_TRUE(tab->makeNewFolder());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "deals" / "Week12"));
    EXPECT_EQ(tab->folder().toStdString(), base + "/Week12/");
    EXPECT_TRUE(tab->newFolderEntry()->text().isEmpty());
    EXPECT_EQ(Preferences(context.paths()).transferFolder(), base + "/Week12/");
    EXPECT_EQ(context.defaultFileLocation, base + "/Week12/");

    // A folder that would not fit its 63 characters is refused with a message.
    ASSERT_FALSE(tab->acceptFolder(QString(70, 'x')));
    EXPECT_TRUE(boxes.saw("Transfer File"));
    EXPECT_EQ(Preferences(context.paths()).transferFolder(), base + "/Week12/");
}

TEST_F(UpdateConfigTest, APortIsMappedToADeviceOrTheVirtualMachineInTheUsersIni) {
    UpdateConfig window(context, nullptr);
    SerialPortTab* ports = window.serialPortTab();
    // Port 3 maps to "virtual" and port 4 to a device path, both written to the user INI under
    // Ports as ComN.
    ASSERT_TRUE(ports->mapPort(3, "virtual"));
    ASSERT_TRUE(ports->mapPort(4, "/dev/ttyUSB7"));
    EXPECT_EQ(IniFile::read(context.paths().userIni(), "Ports", "Com3"), "virtual");
    // SystemPortDirectory must read the same device back from the INI.
    EXPECT_EQ(SystemPortDirectory(context.paths().userIni()).devicePath(4), "/dev/ttyUSB7");
    EXPECT_EQ(ports->deviceOf(3), "virtual");
    // The port's button caption shows the device it is mapped to.
    EXPECT_TRUE(named<QRadioButton>(window, "COM4   (/dev/ttyUSB7)") != nullptr);
    // Port 0 is refused, and a "Serial Port" box is shown.
    EXPECT_FALSE(ports->mapPort(0, "/dev/ttyS0"));
    EXPECT_TRUE(boxes.saw("Serial Port"));
}

TEST_F(UpdateConfigTest, ThePortCheckRunsWithoutFreezingTheWindow) {
    UpdateConfig window(context, nullptr);
    window.show();
    SerialPortTab* ports = window.serialPortTab();
    // Port 1 is mapped to the virtual machine and selected before the test runs.
    ASSERT_TRUE(ports->mapPort(1, "virtual"));
    ports->setPort(1);
    // The machine test waits up to three seconds for the machine; the event loop keeps
    // running meanwhile, and the window cannot be closed under it.
    ports->testMachine();
    // busy is already true when testMachine returns, so the check goes on in the background.
    EXPECT_TRUE(ports->busy());
    EXPECT_FALSE(named<QPushButton>(window, "Save Settings")->isEnabled());
    // The close is refused while the check is busy, so the window stays visible.
    window.close();
    EXPECT_TRUE(window.isVisible());
    // qWaitFor processes events between calls, so more than two turns shows the loop kept running
    // during the check.
    int turns = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            ++turns;
            return !ports->busy();
        },
        15000));
    EXPECT_FALSE(boxes.shown().empty()) << "the operator is told how the test went";
    EXPECT_TRUE(named<QPushButton>(window, "Save Settings")->isEnabled());
    EXPECT_GT(turns, 2) << "the event loop kept turning while the machine was asked";
}

}  // namespace
}  // namespace tarvo
