#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "data/IniFile.h"
#include "dealer/windows/CardTable.h"
#include "dealer/windows/ViewHands.h"
#include "shell/AppContext.h"
#include "shell/PrepareEvent.h"
#include "tests/hands/HandsTestSupport.h"
#include "ui/MessageBox.h"

// Readable failure messages for the window's texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tarvo::testing {

// A store with events and their deals, a settings record, and dealing windows over them.
class ViewHandsFixture : public ::testing::Test {
  protected:
    ViewHandsFixture() : context(AppPaths{folder.path(), folder.path() / "config"}) {
        std::filesystem::create_directories(folder.path() / "config");
    }
    ~ViewHandsFixture() override {
        windows.clear();
        context.closeStore();
    }

    Store& store() { return *context.store().value(); }

    void configure(const std::function<void(Config&)>& change) {
        Config config = store().config().fetchOrCreate().value();
        change(config);
        ASSERT_TRUE(store().config().update(config).ok());
    }

    // An event whose deals PrepareEvent has generated.
    std::int32_t addEvent(const std::string& name, std::int32_t boards, bool generate = true) {
        Event event;
        event.category = 1;
        event.name = name;
        event.boards = boards;
        auto stored = store().events().insert(event);
        EXPECT_TRUE(stored.ok()) << stored.error().text;
        if (generate) {
            EXPECT_TRUE(PrepareEvent(context, stored.value().event, &random).ok());
        }
        return stored.value().event;
    }

    // An event whose stored boards are exactly `numbers` (ascending; the set may start above 1
    // and have gaps), as an import or a repair leaves it.
    std::int32_t addEventWithBoards(const std::string& name, const std::vector<int>& numbers) {
        const std::int32_t event = addEvent(name, numbers.back());
        std::vector<Hand> kept;
        for (const Hand& hand : store().hands().ofEvent(event))
            if (std::find(numbers.begin(), numbers.end(), hand.number) != numbers.end())
                kept.push_back(hand);
        EXPECT_TRUE(store().hands().removeOfEvent(event).ok());
        EXPECT_TRUE(store().hands().insertAll(kept).ok());
        return event;
    }

    void mapPort(const std::string& device) {
        ASSERT_TRUE(IniFile::write(context.paths().userIni(), "Ports", "Com1", device).ok());
    }

    // PrepareEvent as the event browser runs it, then the window, shown at 1280 × 1024.
    ViewHands& open(std::int32_t event) {
        EXPECT_TRUE(PrepareEvent(context, event, &random).ok());
        windows.push_back(std::make_unique<ViewHands>(context, event));
        ViewHands& window = *windows.back();
        QObject::connect(&window, &ViewHands::dealingEnded, [this, w = &window] { ++endings[w]; });
        window.resize(1280, 1024);
        window.show();
        QCoreApplication::processEvents();
        return window;
    }

    // A virtual machine at test speed.
    static VirtualMachineOptions quickMachine(int paceMs = 1, int boxPauseMs = 20) {
        VirtualMachineOptions options;
        options.pace = std::chrono::milliseconds(paceMs);
        options.boxPause = std::chrono::milliseconds(boxPauseMs);
        options.seed = 7;
        return options;
    }

    // A message line as a window dealing on a virtual machine shows it.
    static QString onMachine(const QString& text) { return "Virtual machine: " + text; }

    static QPushButton* buttonOf(ViewHands& window, const char* name) {
        return window.findChild<QPushButton*>(name);
    }
    static QString textOf(ViewHands& window, const char* name) {
        return window.findChild<QLabel*>(name)->text();
    }
    static void click(ViewHands& window, const char* name) {
        QTest::mouseClick(buttonOf(window, name), Qt::LeftButton);
    }
    // Waits for the window's own word that the deal or run it started has ended. The bound
    // only keeps a window that never says so from hanging the program; no passing test comes
    // near it, however loaded the machine.
    bool waitUntilIdle(ViewHands& window) {
        const int seen = consumed[&window];
        const bool ended = QTest::qWaitFor([&] { return endings[&window] > seen; }, kPatienceMs);
        consumed[&window] = endings[&window];
        return ended;
    }
    // Waits for a condition the window reaches on its own, bounded as above.
    static bool eventually(const std::function<bool()>& condition) {
        return QTest::qWaitFor(condition, kPatienceMs);
    }
    static constexpr int kPatienceMs = 300'000;
    static int logged(const ViewHands& window, const std::string& prefix) {
        return window.virtualMachine() ? window.virtualMachine()->countOf(prefix) : -1;
    }

    TempFolder folder;
    AppContext context;
    RepeatableRandom random{11};
    ui::MessageBoxSeam boxes;
    std::vector<std::unique_ptr<ViewHands>> windows;
    std::map<const ViewHands*, int> endings;
    std::map<const ViewHands*, int> consumed;
};

}  // namespace tarvo::testing
