// A damaged file the operator chose not to repair at start-up: the windows that need it say
// which file and how to repair it, and nothing is stored in its place or shown as stored.
#include <fstream>

#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>

#include "shell/AppContext.h"
#include "shell/PrepareEvent.h"
#include "shell/Startup.h"
#include "shell/windows/BrowseEvents.h"
#include "shell/windows/StartupWindows.h"
#include "shell/windows/UpdateConfig.h"
#include "shell/windows/UpdateEvents.h"
#include "tests/shell/windows/WindowTestSupport.h"
#include "tests/support/FileDamage.h"

namespace tarvo {
namespace {

using testing::click;
using testing::FileDamage;

class DamagedFileWindowsTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    AppPaths paths{folder.path(), folder / "config"};
    std::unique_ptr<AppContext> context;
    ui::MessageBoxSeam boxes;
    ui::DialogSeam dialogs;

    // A club night with its deals made, then `file` damaged and the repair declined.
    std::string damageAndDecline(DataFile file) {
        {
            AppContext first(paths);
            EXPECT_TRUE(Startup(first).run().ok());
            Event event;
            event.name = "Club night";
            event.category = 1;
            event.boards = 24;
            auto stored = first.store().value()->events().insert(event);
            EXPECT_TRUE(stored.ok());
            EXPECT_TRUE(PrepareEvent(first, stored.value().event).ok());
        }
        const auto path = folder / diskName(file);
        std::ofstream(path, std::ios::trunc) << std::string(2048, '#');
        context = std::make_unique<AppContext>(paths);
        auto report = Startup(*context).run();
        EXPECT_TRUE(report.ok());
        EXPECT_EQ(report.value().damagedFiles, std::vector{file});
        boxes.answer(2);  // "No" to the repair
        EXPECT_EQ(StartupWindows::offerRepair(*context, Startup(*context).badFile()),
                  StartupWindows::Repair::GoOn);
        context->closeStore();
        // The test is one user of the store, as in the other window tests.
        EXPECT_TRUE(context->openStore().ok());
        return FileDamage::contents(path);
    }

    // The box that named the damaged file and the way to repair it.
    void expectToldOf(const std::string& label, std::size_t box) {
        ASSERT_GT(boxes.shown().size(), box);
        const ui::Message& told = boxes.shown()[box];
        EXPECT_EQ(told.title, "File Damaged");
        EXPECT_NE(told.text.find((folder / (label + ".tdb")).string()), std::string::npos)
            << told.text;
        EXPECT_NE(told.text.find("File Manager, tag " + label + " and press Fix"),
                  std::string::npos)
            << told.text;
    }
};

TEST_F(DamagedFileWindowsTest, ADeclinedRepairOfHandDealsNothingAfresh) {
    const std::string before = damageAndDecline(DataFile::Hand);
    bool dealt = false;
    EventActions actions;
    actions.viewAndDeal = [&](QWidget*, std::int32_t) { dealt = true; };
    const std::size_t shown = boxes.shown().size();
    {
        BrowseEvents browser(*context, actions, nullptr, nullptr);
        browser.setAttribute(Qt::WA_DeleteOnClose, false);
        browser.show();
        expectToldOf("Hand", shown);
        browser.tabs()->setCurrentIndex(1);  // all events: the club night is highlighted
        QApplication::processEvents();
        click(browser, "View & Deal");
        EXPECT_FALSE(dealt) << "no window deals boards that cannot be stored";
        expectToldOf("Hand", shown + 1);
        browser.close();
    }
    EXPECT_EQ(FileDamage::contents(folder / "Hand.tdb"), before);
    // Nor does anything else make deals that would vanish at exit.
    auto prepared = PrepareEvent(*context, 1);
    ASSERT_FALSE(prepared.ok());
    EXPECT_EQ(prepared.error().title, "File Damaged");
}

TEST_F(DamagedFileWindowsTest, ADeclinedRepairOfEventsStoresNoNewEventInAStandIn) {
    const std::string before = damageAndDecline(DataFile::Events);
    const std::size_t shown = boxes.shown().size();
    {
        BrowseEvents browser(*context, EventActions{}, nullptr, nullptr);
        browser.setAttribute(Qt::WA_DeleteOnClose, false);
        browser.show();
        expectToldOf("Events", shown);
        dialogs.handle([](QDialog& dialog) {
            auto& form = dynamic_cast<UpdateEvents&>(dialog);
            form.nameField()->setText("Lost at exit");
            form.categoryField()->setText("1");
            form.categoryField()->setModified(true);
            click(form, "OK");
            form.reject();
            return form.result();
        });
        click(browser, "Add Event");
        expectToldOf("Events", shown + 1);
        browser.close();
    }
    EXPECT_EQ(FileDamage::contents(folder / "Events.tdb"), before);
}

TEST_F(DamagedFileWindowsTest, ADeclinedRepairOfConfigKeepsTheSettingsWindowShut) {
    damageAndDecline(DataFile::Config);
    const std::size_t shown = boxes.shown().size();
    UpdateConfig settings(*context, nullptr);
    expectToldOf("Config", shown);
    EXPECT_FALSE(settings.isEnabled());
}

}  // namespace
}  // namespace tarvo
