#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "shell/windows/BrowseCategories.h"
#include "shell/windows/CategoryEditModel.h"
#include "shell/windows/SelectCategory.h"
#include "tests/shell/windows/WindowTestSupport.h"
#include "ui/BrowseTable.h"

namespace tarvo {
namespace {

using testing::click;
using testing::named;

class BrowseCategoriesTest : public testing::WindowTest {
  protected:
    std::unique_ptr<BrowseCategories> open() {
        auto window = std::make_unique<BrowseCategories>(*context, nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        return window;
    }

    static QLineEdit* editor(BrowseCategories& window) {
        for (auto* editor : window.list()->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    static int rowOf(BrowseCategories& window, const std::string& description) {
        for (int row = 0; row < window.model()->total(); ++row)
            if (window.model()->record(row).description == description)
                return row;
        return -1;
    }
};

TEST_F(BrowseCategoriesTest, OpensWithItsCaptionAndButtonsInDescriptionOrder) {
    auto window = open();
    EXPECT_EQ(window->objectName(), "BrowseCategories");
    EXPECT_EQ(window->windowTitle(), "Event Categories");
    for (const char* name :
         {"Insert New Category", "Change Category Details", "Delete Category", "Exit"})
        EXPECT_TRUE(named<QPushButton>(*window, name)) << name;
    EXPECT_EQ(window->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole), "Description");
    EXPECT_EQ(window->model()->record(0).description, "Friday Nights");
    EXPECT_EQ(window->model()->record(9).description, "Wednesday Nights");
}

TEST_F(BrowseCategoriesTest, TypingSearchesTheListAndNeverRenamesAndF2Edits) {
    auto window = open();
    window->list()->setFocus();
    window->list()->highlightRow(0);
    QTest::keyClicks(window->list(), "tour");
    EXPECT_EQ(editor(*window), nullptr) << "typing opened an editor";
    EXPECT_EQ(window->list()->highlightedRow(), rowOf(*window, "Tournaments - Intermediate"));
    QTest::keyClick(window->list(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(rowOf(*window, "Tournaments - Intermediate"), -1) << "renamed by typing";
    EXPECT_EQ(rowOf(*window, "tour"), -1);

    // F2 edits the highlighted category.
    QTest::keyClick(window->list(), Qt::Key_F2);
    QLineEdit* field = editor(*window);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "Tournaments - Intermediate");
    QTest::keyClick(field, Qt::Key_Escape);
}

TEST_F(BrowseCategoriesTest, ANewRowTypedInPlaceIsStoredWithTheNextNumber) {
    auto window = open();
    click(*window, "Insert New Category");
    QLineEdit* field = editor(*window);
    ASSERT_TRUE(field);
    QTest::keyClicks(field, "Saturday Teams");
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();  // the delegate commits on the next turn
    auto categories = store().categories().byId();
    ASSERT_EQ(categories.size(), 11u);
    EXPECT_EQ(categories.back().id, 11);
    EXPECT_EQ(categories.back().description, "Saturday Teams");
    // Shown in its place by description, highlighted.
    for (int turn = 0; turn < 3; ++turn)
        QApplication::processEvents();
    const int row = rowOf(*window, "Saturday Teams");
    ASSERT_GT(row, 0);
    ASSERT_LT(row, window->model()->total() - 1) << "left at the bottom";
    EXPECT_LT(window->model()->record(row - 1).description, "Saturday Teams");
    EXPECT_GT(window->model()->record(row + 1).description, "Saturday Teams");
    EXPECT_EQ(window->list()->highlightedRow(), row);

    // A blank new row is dropped, nothing stored.
    click(*window, "Insert New Category");
    ASSERT_TRUE(editor(*window));
    QTest::keyClick(editor(*window), Qt::Key_Return);
    for (int turn = 0; turn < 3; ++turn)  // commit, then the list read again
        QApplication::processEvents();
    EXPECT_EQ(store().categories().count(), 11);
    EXPECT_EQ(window->model()->total(), 11);
}

TEST_F(BrowseCategoriesTest, CursorKeysStoreTheRowAndKeepEditingTheNext) {
    auto window = open();
    const int row = rowOf(*window, "Monday Nights");
    window->list()->highlightRow(row);
    click(*window, "Change Category Details");
    QLineEdit* field = editor(*window);
    ASSERT_TRUE(field);
    field->setText("Monday Duplicate");
    QTest::keyClick(field, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(store().categories().fetch(6)->description, "Monday Duplicate");
    EXPECT_EQ(window->list()->highlightedRow(), row + 1);
    field = editor(*window);
    ASSERT_TRUE(field) << "editing goes on in the next row";
    EXPECT_EQ(field->text().toStdString(), window->model()->record(row + 1).description);
    QTest::keyClick(field, Qt::Key_Escape);
}

TEST_F(BrowseCategoriesTest, ACategoryInUseIsNotDeleted) {
    addEvent("Lesson", 2);
    auto window = open();
    window->list()->highlightRow(rowOf(*window, "Teaching"));
    boxes.answer(1);
    click(*window, "Delete Category");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].title, "Confirm Delete");
    EXPECT_EQ(boxes.shown()[1].title, "Referential Integrity Delete Error");
    EXPECT_TRUE(store().categories().fetch(2));

    window->list()->highlightRow(rowOf(*window, "Friday Nights"));
    boxes.answer(1);
    click(*window, "Delete Category");
    EXPECT_FALSE(store().categories().fetch(10));
    QApplication::processEvents();
    EXPECT_EQ(rowOf(*window, "Friday Nights"), -1);
}

using SelectCategoryTest = testing::WindowTest;

TEST_F(SelectCategoryTest, OpensOnTheStartNumberAndReturnsThePickOrNothing) {
    SelectCategory picker(store(), 7, nullptr);
    picker.show();
    EXPECT_EQ(picker.windowTitle(), "Select Category");
    EXPECT_EQ(picker.list()->model()->headerData(1, Qt::Horizontal), "Number");
    EXPECT_EQ(picker.list()->highlightedKey(), 7);
    QTest::keyClicks(picker.list(), "tour");
    EXPECT_EQ(picker.list()->highlightedKey(), 4);  // "Tournaments - Intermediate"
    click(picker, "Select");
    ASSERT_TRUE(picker.chosen());
    EXPECT_EQ(picker.chosen()->description, "Tournaments - Intermediate");

    EXPECT_FALSE(SelectCategory::pick(store(), 3, nullptr));  // closed: nothing
}

}  // namespace
}  // namespace tarvo
