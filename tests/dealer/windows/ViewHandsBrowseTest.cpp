#include <set>

#include "dealer/PocketTable.h"
#include "tests/dealer/windows/ViewHandsFixture.h"

namespace tarvo::testing {
namespace {

class ViewHandsBrowseTest : public ViewHandsFixture {};

// The card numbers a seat's string holds, last first: the order its cards are drawn in.
std::vector<int> drawnOrder(const std::string& cards) {
    std::vector<int> numbers;
    for (std::size_t pair = cards.size() / 2; pair-- > 0;)
        numbers.push_back(std::stoi(cards.substr(pair * 2, 2)));
    return numbers;
}

std::vector<int> drawnCards(const ViewHands& window, Seat seat) {
    std::vector<int> numbers;
    for (const CardPlacement& card : window.table().cards())
        if (card.seat == seat)
            numbers.push_back(card.card);
    return numbers;
}

TEST_F(ViewHandsBrowseTest, NavigationWrapsAndStaysInsideTheEvent) {
    std::int32_t before = addEvent("Before", 3);
    std::int32_t event = addEvent("Club night", 4);
    std::int32_t after = addEvent("After", 5);
    ViewHands& window = open(event);
    EXPECT_EQ(window.windowTitle(), "View & Deal Hands for Club night");
    EXPECT_EQ(window.objectName(), "ViewHands");

    auto shown = [&] {
        EXPECT_EQ(window.board().event, event);
        // Both board number fields, the table and the pocket table follow the board.
        EXPECT_EQ(textOf(window, "HAN:NUMBER"), textOf(window, "HAN:NUMBER:2"));
        EXPECT_EQ(textOf(window, "HAN:NUMBER").toInt(), window.board().number);
        EXPECT_EQ(drawnOrder(window.board().north), drawnCards(window, Seat::North));
        EXPECT_EQ(window.session().pocketTable(), PocketTable::fromHand(window.board(), false));
        return window.board().number;
    };
    EXPECT_EQ(shown(), 1);
    click(window, "BUTTONPEVIOUS");
    EXPECT_EQ(shown(), 4) << "Previous on the first board shows the last";
    click(window, "BUTTONNEXT");
    EXPECT_EQ(shown(), 1) << "Next on the last board shows the first";
    click(window, "BUTTONNEXT");
    click(window, "BUTTONNEXT");
    EXPECT_EQ(shown(), 3);
    click(window, "BUTTONLAST");
    EXPECT_EQ(shown(), 4);
    click(window, "BUTTONFIRST");
    EXPECT_EQ(shown(), 1);
    for (int i = 0; i < 9; ++i)
        click(window, "BUTTONNEXT");
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(textOf(window, "HAN:DEALER").toStdString(), window.board().dealer);
    EXPECT_EQ(textOf(window, "HAN:VUL").toStdString(), window.board().vul);
    EXPECT_NE(before, after);
}

TEST_F(ViewHandsBrowseTest, LastBoardIsTheLastStoredWhenBoardsAreMissing) {
    std::int32_t event = addEvent("Gaps", 5);
    // Board 5 lost: Last and Previous from board 1 land on board 4, Next from 4 on board 1.
    std::vector<Hand> hands = store().hands().ofEvent(event);
    hands.pop_back();
    ASSERT_TRUE(store().hands().removeOfEvent(event).ok());
    ASSERT_TRUE(store().hands().insertAll(hands).ok());
    ViewHands& window = open(event);
    click(window, "BUTTONLAST");
    EXPECT_EQ(window.board().number, 4);
    click(window, "BUTTONNEXT");
    EXPECT_EQ(window.board().number, 1);
    click(window, "BUTTONPEVIOUS");
    EXPECT_EQ(window.board().number, 4);
}

TEST_F(ViewHandsBrowseTest, SetsThatDoNotRunFromOneAreSteppedThroughTheStoredBoards) {
    struct Case {
        std::vector<int> numbers;
        std::vector<int> nextFromLowest;  // Next pressed once per board: back to the lowest
    };
    for (const Case& set :
         {Case{{25, 26, 27, 28, 29, 30, 31, 32}, {26, 27, 28, 29, 30, 31, 32, 25}},
          Case{{1, 2, 3, 5, 6, 7, 8}, {2, 3, 5, 6, 7, 8, 1}}, Case{{9}, {9}}}) {
        SCOPED_TRACE(set.numbers.front());
        ViewHands& window = open(addEventWithBoards(
            "Set " + std::to_string(set.numbers.front()) + "-" + std::to_string(set.numbers.size()),
            set.numbers));
        EXPECT_EQ(window.board().number, set.numbers.front()) << "opens on the lowest board";
        EXPECT_EQ(textOf(window, "HAN:NUMBER").toInt(), set.numbers.front());
        std::vector<int> stepped;
        for (std::size_t i = 0; i < set.numbers.size(); ++i) {
            click(window, "BUTTONNEXT");
            stepped.push_back(window.board().number);
        }
        EXPECT_EQ(stepped, set.nextFromLowest);
        click(window, "BUTTONPEVIOUS");
        EXPECT_EQ(window.board().number, set.numbers.back()) << "Previous on the lowest";
        click(window, "BUTTONFIRST");
        EXPECT_EQ(window.board().number, set.numbers.front());
        click(window, "BUTTONLAST");
        EXPECT_EQ(window.board().number, set.numbers.back());
        EXPECT_EQ(window.session().pocketTable(), PocketTable::fromHand(window.board(), false));
    }
}

TEST_F(ViewHandsBrowseTest, FacesAreDrawnSeatBySeatLastCardFirstAtTwiceTheCardSize) {
    std::int32_t event = addEvent("Faces", 2);
    ViewHands& window = open(event);
    window.grab();  // paints the table
    const auto& draws = window.table().lastDraws();
    ASSERT_EQ(draws.size(), 52u);
    std::set<int> values;
    for (const auto& draw : draws) {
        EXPECT_EQ(draw.mode, 0);
        values.insert(draw.value);
        // At 1280 × 1024 the cards are at least twice the library's 71 × 96.
        EXPECT_GE(draw.rect.width(), 142.0);
        EXPECT_GE(draw.rect.height(), 192.0);
    }
    EXPECT_EQ(values.size(), 52u);
    EXPECT_EQ(*values.begin(), 0);
    EXPECT_EQ(*values.rbegin(), 51);
    // North's cards run left to right in steps of 25 table pixels, its first card is the last
    // of its string; West's run down in steps of 22.
    const auto& cards = window.table().cards();
    EXPECT_EQ(cards[0].seat, Seat::North);
    EXPECT_EQ(cards[0].card, std::stoi(window.board().north.substr(24, 2)));
    EXPECT_EQ(cards[0].value, HandLayout::faceValue(cards[0].card));
    const double s = window.table().scale();
    EXPECT_NEAR(draws[1].rect.left() - draws[0].rect.left(), 25 * s, 1.0);
    EXPECT_NEAR(draws[13].rect.top() - draws[0].rect.top(), 250 * s, 1.0);     // South at y 320
    EXPECT_NEAR(draws[27].rect.top() - draws[26].rect.top(), 22 * s, 1.0);     // West
    EXPECT_NEAR(draws[39].rect.left() - draws[26].rect.left(), 480 * s, 1.0);  // East at x 490
}

TEST_F(ViewHandsBrowseTest, ShowBacksWithDesignThirteenDrawsValueSixtySevenFaceDown) {
    configure([](Config& c) {
        c.showCards = "No";
        c.cardBacks = 13;
    });
    ViewHands& window = open(addEvent("Backs", 2));
    click(window, "BUTTONNEXT");
    window.grab();
    const auto& draws = window.table().lastDraws();
    ASSERT_EQ(draws.size(), 52u);
    for (const auto& draw : draws) {
        EXPECT_EQ(draw.value, 67);
        EXPECT_EQ(draw.mode, 1);
    }
    // Face down or not, the pocket table is the board's.
    EXPECT_EQ(window.session().pocketTable(), PocketTable::fromHand(window.board(), false));
}

TEST_F(ViewHandsBrowseTest, SmartSuitDisplayDrawsTheAlternatingStringsWithTheSamePockets) {
    configure([](Config& c) { c.smartSuitDisplay = 1; });
    ViewHands& window = open(addEvent("Smart", 3));
    click(window, "BUTTONNEXT");
    const Hand& hand = window.board();
    bool anyDifferent = false;
    for (Seat seat : kRecordSeatOrder) {
        EXPECT_EQ(drawnCards(window, seat), drawnOrder(hand.altCards(seat)));
        anyDifferent |= hand.altCards(seat) != hand.cards(seat);
    }
    EXPECT_TRUE(anyDifferent) << "the test deal should order some seat differently";
    EXPECT_EQ(window.session().pocketTable(), PocketTable::fromHand(hand, false));
}

TEST_F(ViewHandsBrowseTest, EventWithoutBoardsSaysSoAndCannotDeal) {
    std::int32_t event = addEvent("Empty", 4, false);
    context.currentEvent = event;
    context.eventName = "Empty";
    windows.push_back(std::make_unique<ViewHands>(context, event));
    ViewHands& window = *windows.back();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "No Boards");
    EXPECT_FALSE(window.hasBoards());
    EXPECT_TRUE(window.table().cards().empty());
    for (const char* name : {"BUTTONDEALFROMHERE", "BUTTONDEALONE", "BUTTONNEXT", "BUTTONLAST"})
        EXPECT_FALSE(buttonOf(window, name)->isEnabled()) << name;
    window.DealFromHere();
    EXPECT_FALSE(window.dealing());
}

TEST_F(ViewHandsBrowseTest, EscWhenIdleNeitherClosesTheWindowNorChangesAnything) {
    ViewHands& window = open(addEvent("Idle", 2));
    QString status = window.status();
    QTest::keyClick(&window, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.status(), status);
    EXPECT_EQ(window.board().number, 1);
}

}  // namespace
}  // namespace tarvo::testing
