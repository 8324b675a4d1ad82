#include <thread>

#include "dealer/MachineFault.h"
#include "dealer/PocketTable.h"
#include "tests/dealer/windows/ViewHandsFixture.h"

namespace tarvo::testing {
namespace {

using namespace std::chrono_literals;

class ViewHandsDealTest : public ViewHandsFixture {
  protected:
    void autoForward(bool on) {
        configure([on](Config& c) {
            c.autoForward = on ? 1 : 0;
            c.serialPort = 1;
            c.cardType = "Bar Coded";
        });
    }

    static void expectCounters(ViewHands& window, const char* value) {
        for (const char* seat : {"N", "S", "W", "E"})
            EXPECT_EQ(textOf(window, seat), value) << seat;
    }
};

TEST_F(ViewHandsDealTest, OneBoardDealtWithAutoForwardOnThenOff) {
    for (bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "auto forward on" : "auto forward off");
        autoForward(forward);
        ViewHands& window = open(addEvent(forward ? "One on" : "One off", 3));
        window.startVirtualMachine(quickMachine());
        click(window, "BUTTONDEALONE");
        ASSERT_TRUE(waitUntilIdle(window));
        EXPECT_EQ(window.status(), onMachine("Hand #   1 was successfully dealt"));
        EXPECT_EQ(textOf(window, "MYMESSAGE:2"), window.status());
        EXPECT_EQ(textOf(window, "L:OTHERMESSAGE").trimmed(),
                  onMachine("Last board successfully dealt:#  1"));
        expectCounters(window, "13");
        EXPECT_EQ(window.board().number, forward ? 2 : 1);
        EXPECT_EQ(logged(window, "deal 1 is board 1 as stored"), 1);
        EXPECT_EQ(logged(window, "MISMATCH"), 0);
        // The port stays open after a single deal.
        EXPECT_TRUE(window.session().window().portOpen);
        window.close();
        EXPECT_FALSE(window.session().window().portOpen);
    }
}

TEST_F(ViewHandsDealTest, SettingsPortMappedToTheVirtualMachineDealsWithNoHardware) {
    autoForward(false);
    mapPort("virtual");
    ViewHands& window = open(addEvent("Mapped", 2));
    EXPECT_EQ(window.virtualMachine(), nullptr);
    click(window, "BUTTONDEALONE");
    ASSERT_NE(window.virtualMachine(), nullptr);
    ASSERT_TRUE(waitUntilIdle(window));
    EXPECT_EQ(window.status(), onMachine("Hand #   1 was successfully dealt"));
    EXPECT_EQ(logged(window, "deal 1 is board 1 as stored"), 1);
}

TEST_F(ViewHandsDealTest, WholeRunWithAutoForwardOnAndOff) {
    for (bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "auto forward on" : "auto forward off");
        autoForward(forward);
        ViewHands& window = open(addEvent(forward ? "Run on" : "Run off", 4));
        window.startVirtualMachine(quickMachine());
        click(window, "BUTTONNEXT");  // the run deals the shown board and every later one
        click(window, "BUTTONDEALFROMHERE");
        ASSERT_TRUE(waitUntilIdle(window));
        EXPECT_EQ(window.status(), onMachine("Whole set has been dealt. Well done!"));
        for (int board = 2; board <= 4; ++board)
            EXPECT_EQ(logged(window, "deal " + std::to_string(board - 1) + " is board " +
                                         std::to_string(board) + " as stored"),
                      1);
        EXPECT_EQ(logged(window, "deal "), 3);
        EXPECT_EQ(logged(window, "MISMATCH"), 0);
        // Auto forward ends on the last board; without it the view has moved on to board 1.
        EXPECT_EQ(window.board().number, forward ? 4 : 1);
        EXPECT_FALSE(window.session().window().portOpen) << "the port closes at the end";
    }
}

// The machine on the settings' port checks the boards in the order they come, as
// `tarvo-machine --verify FILE --first N` does: the k-th board dealt must be the k-th stored board
// from the first one dealt. Nothing tells it which board the window means to send.
TEST_F(ViewHandsDealTest, RunsOverSetsThatDoNotRunFromOneDealEachStoredBoardOnceInOrder) {
    struct Case {
        std::vector<int> numbers;
        int startAt;  // Next pressed until this board is shown
    };
    for (const Case& set :
         {Case{{25, 26, 27, 28, 29, 30, 31, 32}, 25}, Case{{1, 2, 3, 5, 6, 7, 8}, 1},
          Case{{1, 2, 3, 5, 6, 7, 8}, 3}, Case{{9}, 9}}) {
        SCOPED_TRACE(std::to_string(set.numbers.front()) + " from " + std::to_string(set.startAt));
        autoForward(true);
        const std::int32_t event = addEventWithBoards(
            "Run " + std::to_string(set.numbers.front()) + "/" + std::to_string(set.startAt),
            set.numbers);
        VirtualMachineOptions options = quickMachine();
        std::vector<int> expected;
        for (const Hand& hand : store().hands().ofEvent(event)) {
            if (hand.number >= set.startAt) {
                options.expected.push_back({hand.number, PocketTable::fromHand(hand, false)});
                expected.push_back(hand.number);
            }
        }
        VirtualMachineThread machine(options);
        mapPort(machine.devicePath());
        ViewHands& window = open(event);
        while (window.board().number != set.startAt)
            click(window, "BUTTONNEXT");
        click(window, "BUTTONDEALFROMHERE");
        ASSERT_TRUE(waitUntilIdle(window));
        EXPECT_EQ(window.status(), "Whole set has been dealt. Well done!");
        EXPECT_EQ(window.board().number, set.numbers.back());
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_EQ(machine.countOf("deal " + std::to_string(k + 1) + " is board " +
                                      std::to_string(expected[k]) + " as stored"),
                      1)
                << "board " << expected[k];
        EXPECT_EQ(machine.countOf("deal "), static_cast<int>(expected.size()));
        EXPECT_EQ(machine.countOf("MISMATCH"), 0);
        window.close();
    }
}

TEST_F(ViewHandsDealTest, AFailedBoardBeforeAGapStaysShownWithAutoForward) {
    autoForward(true);
    ViewHands& window = open(addEventWithBoards("Gap", {1, 2, 3, 5, 6, 7, 8}));
    VirtualMachineOptions machine = quickMachine();
    machine.faults.push_back(*MachineFault::parse("21@10/3"));  // extra card South, board 3
    window.startVirtualMachine(machine);
    click(window, "BUTTONDEALFROMHERE");
    ASSERT_TRUE(waitUntilIdle(window));
    EXPECT_EQ(window.board().number, 3) << "the failed board, not the last one";
    EXPECT_EQ(window.status(),
              onMachine("An extra Card has gone to South. You'll have to redeal this hand"));
    EXPECT_EQ(logged(window, "deal "), 3);
}

TEST_F(ViewHandsDealTest, AWindowOnTheVirtualMachineSaysSoInCaptionStatusAndSummary) {
    autoForward(true);
    ViewHands& window = open(addEventWithBoards("Demo", {25, 26, 27}));
    EXPECT_EQ(window.windowTitle(), "View & Deal Hands for Demo");
    EXPECT_FALSE(window.onVirtualMachine());
    click(window, "BUTTONVIRTUAL");  // the button a director may press by mistake
    ASSERT_TRUE(window.onVirtualMachine());
    EXPECT_EQ(window.windowTitle(), "View & Deal Hands for Demo - on the Virtual Machine");
    EXPECT_TRUE(window.status().startsWith(onMachine("ready on /dev/")))
        << window.status().toStdString();
    click(window, "BUTTONDEALONE");
    ASSERT_TRUE(waitUntilIdle(window));
    EXPECT_EQ(window.status(), onMachine("Hand #  25 was successfully dealt"));
    EXPECT_EQ(textOf(window, "MYMESSAGE:2"), window.status());
    EXPECT_EQ(textOf(window, "L:OTHERMESSAGE").trimmed(),
              onMachine("Last board successfully dealt:# 25"));
    click(window, "BUTTONDEALFROMHERE");
    ASSERT_TRUE(waitUntilIdle(window));
    EXPECT_EQ(window.status(), onMachine("Whole set has been dealt. Well done!"));
    EXPECT_EQ(textOf(window, "L:OTHERMESSAGE").trimmed(), onMachine("2 boards dealt, 26 to 27"));
    EXPECT_EQ(logged(window, "MISMATCH"), 0);

    // The settings' port mapped to "virtual" says so as well, from the first deal on.
    mapPort("virtual");
    ViewHands& mapped = open(addEvent("Mapped demo", 2));
    EXPECT_EQ(mapped.windowTitle(), "View & Deal Hands for Mapped demo");
    click(mapped, "BUTTONDEALONE");
    ASSERT_TRUE(waitUntilIdle(mapped));
    EXPECT_EQ(mapped.windowTitle(), "View & Deal Hands for Mapped demo - on the Virtual Machine");
    EXPECT_EQ(mapped.status(), onMachine("Hand #   1 was successfully dealt"));
}

// Whatever closes the dealing window mid-board, the machine is told to stop first and the board
// is not finished: closed itself, or deleted with the window that owns it.
TEST_F(ViewHandsDealTest, TheOwnerGoingMidBoardStopsTheMachineFirst) {
    autoForward(false);
    const std::int32_t event = addEvent("Owner", 2);
    VirtualMachineOptions options = quickMachine(20, 20);
    for (const Hand& hand : store().hands().ofEvent(event))
        options.expected.push_back({hand.number, PocketTable::fromHand(hand, false)});
    VirtualMachineThread machine(options);
    mapPort(machine.devicePath());
    ASSERT_TRUE(PrepareEvent(context, event, &random).ok());
    auto owner = std::make_unique<QWidget>();
    auto* window = new ViewHands(context, event, owner.get());
    window->setWindowFlag(Qt::Window);
    owner->show();
    window->show();
    QTest::mouseClick(buttonOf(*window, "BUTTONDEALONE"), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return textOf(*window, "S") != "00"; }));
    ASSERT_TRUE(window->dealing());
    owner.reset();  // the dealing window goes with it, never closed
    EXPECT_TRUE(
        eventually([&] { return machine.countOf("board 1 stopped at card") == 1; }))
        << "the machine got no stop";
    EXPECT_EQ(machine.countOf("board 1 finished"), 0) << "the board is not dealt";
}

// The window closes while one of the machine's boxes is open (a program closing, a logout):
// the machine is stopped, the box goes without its answer reaching the machine, and the window
// closes once the box has returned.
TEST_F(ViewHandsDealTest, ClosingWhileAMachineBoxIsOpenStopsTheMachineAndDropsTheAnswer) {
    autoForward(false);
    ViewHands& window = open(addEvent("Box open", 2));
    VirtualMachineOptions machine = quickMachine();
    machine.faults.push_back(*MachineFault::parse("33@6x4"));  // card did not go: a box
    window.startVirtualMachine(machine);
    boxes.answerWith([&] {
        EXPECT_FALSE(window.close()) << "the box is still open";
        return 1;  // Retry: must not reach the machine
    });
    click(window, "BUTTONDEALONE");
    ASSERT_TRUE(eventually([&] { return !window.isVisible(); }));
    EXPECT_TRUE(eventually([&] { return logged(window, "board 1 stopped") == 1; }));
    EXPECT_EQ(logged(window, "board 1 finished"), 0);
    EXPECT_FALSE(window.session().window().portOpen);
}

TEST_F(ViewHandsDealTest, ButtonsAreDisabledWhileDealing) {
    autoForward(true);
    ViewHands& window = open(addEvent("Busy", 2));
    window.startVirtualMachine(quickMachine(15, 20));
    const char* names[] = {"BUTTONNEXT", "BUTTONFIRST",        "BUTTONPEVIOUS",
                           "BUTTONLAST", "BUTTONDEALFROMHERE", "BUTTONDEALONE"};
    click(window, "BUTTONDEALFROMHERE");
    ASSERT_TRUE(eventually([&] { return textOf(window, "N") != "00"; }));
    for (const char* name : names)
        EXPECT_FALSE(buttonOf(window, name)->isEnabled()) << name;
    int shown = window.board().number;
    click(window, "BUTTONNEXT");
    window.LastBoard();  // called directly: the board being dealt stays shown
    EXPECT_EQ(window.board().number, shown);
    ASSERT_TRUE(waitUntilIdle(window));
    for (const char* name : names)
        EXPECT_TRUE(buttonOf(window, name)->isEnabled()) << name;
    EXPECT_EQ(window.status(), onMachine("Whole set has been dealt. Well done!"));
    EXPECT_EQ(logged(window, "MISMATCH"), 0);
}

TEST_F(ViewHandsDealTest, FailedBoardInARunStopsThereAndStaysShown) {
    autoForward(true);
    ViewHands& window = open(addEvent("Fails", 4));
    VirtualMachineOptions machine = quickMachine();
    machine.faults.push_back(*MachineFault::parse("21@10/2"));  // extra card South, board 2
    window.startVirtualMachine(machine);
    click(window, "BUTTONDEALFROMHERE");
    ASSERT_TRUE(waitUntilIdle(window));
    EXPECT_EQ(window.board().number, 2);
    EXPECT_EQ(window.status(),
              onMachine("An extra Card has gone to South. You'll have to redeal this hand"));
    EXPECT_EQ(logged(window, "deal "), 2);
    EXPECT_FALSE(window.session().window().portOpen);
}

TEST_F(ViewHandsDealTest, BoardFinishedWithoutThirteenCardsEachFailsTheRun) {
    autoForward(true);
    ViewHands& window = open(addEvent("Miscount", 4));
    VirtualMachineOptions machine = quickMachine();
    machine.faults.push_back(*MachineFault::parse("extra@5/2"));  // card 5 reported twice
    window.startVirtualMachine(machine);
    click(window, "BUTTONDEALFROMHERE");
    ASSERT_TRUE(waitUntilIdle(window));
    EXPECT_EQ(window.board().number, 2) << "the miscounted board stays shown";
    EXPECT_NE(window.status().indexOf("#  2 was not dealt as stored"), -1)
        << window.status().toStdString();
    // The machine's summary of such a board stays: a warning, whichever pocket got the card.
    EXPECT_TRUE(textOf(window, "L:OTHERMESSAGE").startsWith(onMachine("Warning")))
        << textOf(window, "L:OTHERMESSAGE").toStdString();
    EXPECT_EQ(logged(window, "deal "), 2) << "no board after the miscounted one is started";
    EXPECT_FALSE(window.session().window().portOpen);

    // A single deal of such a board fails the same way and stays on it, ready to deal again.
    ViewHands& single = open(addEvent("Miscount once", 2));
    machine.faults = {*MachineFault::parse("extra@9/1")};
    single.startVirtualMachine(machine);
    click(single, "BUTTONDEALONE");
    ASSERT_TRUE(waitUntilIdle(single));
    EXPECT_EQ(single.board().number, 1);
    EXPECT_NE(single.status().indexOf("#  1 was not dealt as stored"), -1);
    EXPECT_TRUE(buttonOf(single, "BUTTONDEALONE")->isEnabled());
    EXPECT_TRUE(single.session().window().portOpen);
}

TEST_F(ViewHandsDealTest, EscDuringTheWaitBetweenBoardsEndsTheRun) {
    autoForward(true);
    ViewHands& window = open(addEvent("Esc", 3));
    window.startVirtualMachine(quickMachine(1, 60'000));  // no box signal comes
    click(window, "BUTTONDEALFROMHERE");
    ASSERT_TRUE(eventually([&] {
        return window.status().startsWith(onMachine("Insert a new card box OR press foot pedal"));
    }));
    EXPECT_TRUE(window.dealing());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.dealing());
    EXPECT_EQ(window.status(), onMachine("Dealing halted at your request"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.session().window().portOpen);
    EXPECT_EQ(window.board().number, 2);
    EXPECT_EQ(logged(window, "deal "), 1);
}

TEST_F(ViewHandsDealTest, TwoSingleDealsWithTheBoxSignalBetweenThemBothSucceed) {
    autoForward(true);
    ViewHands& window = open(addEvent("Twice", 3));
    window.startVirtualMachine(quickMachine(1, 100));
    click(window, "BUTTONDEALONE");
    ASSERT_TRUE(waitUntilIdle(window));
    // The machine's box signal arrives between the deals and waits on the port, unread: the
    // next deal starts before the event loop has looked at the port again.
    std::this_thread::sleep_for(300ms);
    window.DealOneOnly();
    ASSERT_TRUE(waitUntilIdle(window));
    EXPECT_EQ(window.status(), onMachine("Hand #   2 was successfully dealt"));
    EXPECT_EQ(logged(window, "deal 2 is board 2 as stored"), 1);
    EXPECT_EQ(window.board().number, 3);
}

TEST_F(ViewHandsDealTest, MachineBoxesShowTitleButtonsAndWarningIcon) {
    autoForward(false);
    ViewHands& window = open(addEvent("Boxes", 2));
    VirtualMachineOptions machine = quickMachine();
    machine.faults.push_back(*MachineFault::parse("31@3"));
    machine.faults.push_back(*MachineFault::parse("33@6x4"));
    window.startVirtualMachine(machine);
    boxes.answer(1);  // Reposition
    boxes.answer(0);  // closed without a button: the default, Retry
    click(window, "BUTTONDEALONE");
    ASSERT_TRUE(waitUntilIdle(window));
    ASSERT_EQ(boxes.shown().size(), 2u);
    const ui::Message& noBox = boxes.shown()[0];
    EXPECT_EQ(noBox.title, "No Card Box");
    EXPECT_EQ(noBox.text, "Reposition Box or restart?");
    EXPECT_EQ(noBox.buttons, "Reposition|Restart");
    EXPECT_EQ(noBox.icon, ui::Message::Icon::Warning);
    EXPECT_EQ(noBox.defaultButton, 1);
    const ui::Message& didNotGo = boxes.shown()[1];
    EXPECT_EQ(didNotGo.title, "Recoverable Error");
    EXPECT_EQ(didNotGo.text, "Card Did Not Go");
    EXPECT_EQ(didNotGo.buttons, "&Retry|&Cancel");
    EXPECT_EQ(window.status(), onMachine("Hand #   1 was successfully dealt"));
    EXPECT_EQ(logged(window, "deal 1 is board 1 as stored"), 1);
}

TEST_F(ViewHandsDealTest, ClosingMidBoardStopsTheMachineAndClosesThePort) {
    autoForward(false);
    ViewHands& window = open(addEvent("Close", 2));
    window.startVirtualMachine(quickMachine(20, 20));
    click(window, "BUTTONDEALONE");
    ASSERT_TRUE(eventually([&] { return textOf(window, "S") != "00"; }));
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.session().window().portOpen);
    EXPECT_TRUE(eventually([&] { return logged(window, "board 1 stopped at card") == 1; }));
}

TEST_F(ViewHandsDealTest, FailedPortOpenIsTriedAgainOnTheNextDeal) {
    autoForward(false);
    mapPort((folder.path() / "no-such-device").string());
    ViewHands& window = open(addEvent("No port", 2));
    click(window, "BUTTONDEALONE");
    ASSERT_TRUE(waitUntilIdle(window));
    EXPECT_TRUE(boxes.saw("Port Error"));
    EXPECT_EQ(window.status(), "Machine is not responding. Check that it is on and connected.");
    EXPECT_FALSE(window.session().window().portOpen);
    std::size_t before = boxes.shown().size();
    click(window, "BUTTONDEALONE");
    EXPECT_GT(boxes.shown().size(), before) << "the open was tried again";
    EXPECT_EQ(boxes.shown().back().title, "Port Error");
    window.close();
}

TEST_F(ViewHandsDealTest, AnotherWindowOnAnotherEventDoesNotChangeWhatThisOneSends) {
    autoForward(false);
    std::int32_t first = addEvent("First", 3);
    std::int32_t second = addEvent("Second", 3);
    ViewHands& one = open(first);
    ViewHands& other = open(second);
    one.startVirtualMachine(quickMachine());
    other.startVirtualMachine(quickMachine());
    click(one, "BUTTONNEXT");
    click(other, "BUTTONLAST");
    other.DrawHands();
    click(one, "BUTTONDEALONE");
    click(other, "BUTTONNEXT");  // the other window moves on while this one deals
    ASSERT_TRUE(waitUntilIdle(one));
    EXPECT_EQ(logged(one, "deal 1 is board 2 as stored"), 1);
    EXPECT_EQ(logged(one, "MISMATCH"), 0);
    EXPECT_EQ(one.session().pocketTable(),
              PocketTable::fromHand(*store().hands().fetch(first, 2), false));
    click(other, "BUTTONDEALONE");
    ASSERT_TRUE(waitUntilIdle(other));
    EXPECT_EQ(logged(other, "deal 1 is board 1 as stored"), 1);
    EXPECT_EQ(logged(other, "MISMATCH"), 0);
}

}  // namespace
}  // namespace tarvo::testing
