// "Calendar Options": OK writes the current scheme record back with the chosen colours, first
// day and work days; Cancel writes nothing; the picker redraws from the file either way.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

#include "DayCell.h"
#include "MonthView.h"
#include "OptionsDialog.h"
#include "WindowFixture.h"

namespace kalendo {
namespace {

using namespace test;

class Options : public WindowFixture {
  protected:
    void SetUp() override {
        current = saveScheme(1);
        current.windowColor = "#F0F0F0";
        current.monthLong[0] = "Janvier";
        ASSERT_TRUE(SchemeFile(schemePath()).save(current));
        colourful = saveScheme(5);
        colourful.description = "Autumn";
        colourful.windowColor = "#804000";
        colourful.weekendColor = "#0000C0";
        colourful.calendar = "#FFF0D0";
        colourful.wallpaper = "/no/such/leaves.png";
        ASSERT_TRUE(SchemeFile(schemePath()).save(colourful));
    }

    static void edit(OptionsDialog& dialog) {
        dialog.firstDayBox()->setCurrentIndex(1);  // Monday
        dialog.workDayBox(1)->setChecked(false);   // Monday off
        dialog.workDayBox(6)->setChecked(true);    // Saturday on
        QListWidget* list = dialog.schemeList();
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(Qt::UserRole).toInt() == 5) {
                list->setCurrentRow(row);
            }
        }
    }

    SchemeRecord current, colourful;
};

TEST_F(Options, OkWritesTheCurrentSchemeWithTheChosenColours) {
    const PickerScheme scheme(schemePath(), 1);
    OptionsDialog dialog(scheme, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Calendar Options"));
    EXPECT_EQ(dialog.schemeList()->count(), 2);
    edit(dialog);
    // Choosing a scheme previews its colours.
    EXPECT_EQ(dialog.preview()->palette().color(QPalette::Window), QColor(0x80, 0x40, 0x00));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    const auto saved = SchemeFile(schemePath()).load(1);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->firstDay, 2);
    EXPECT_EQ(saved->workDay, (std::array<std::uint8_t, 7>{0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(saved->windowColor, "#804000");
    EXPECT_EQ(saved->weekendColor, "#0000C0");
    EXPECT_EQ(saved->calendar, "#FFF0D0");
    EXPECT_EQ(saved->wallpaper, "/no/such/leaves.png");
    // The rest of the current scheme stays its own; the chosen one is untouched.
    EXPECT_EQ(saved->monthLong[0], "Janvier");
    EXPECT_EQ(saved->description, "Scheme 1");
    const auto source = SchemeFile(schemePath()).load(5);
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(source->firstDay, 1);
}

TEST_F(Options, CancelWritesNothing) {
    const PickerScheme scheme(schemePath(), 1);
    OptionsDialog dialog(scheme, nullptr);
    edit(dialog);
    dialog.reject();
    const auto saved = SchemeFile(schemePath()).load(1);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->firstDay, 1);
    EXPECT_EQ(saved->workDay, current.workDay);
    EXPECT_EQ(saved->windowColor, "#F0F0F0");
}

TEST_F(Options, ANumberWithoutARecordGetsOneOnOk) {
    const PickerScheme scheme(schemePath(), 9);
    OptionsDialog dialog(scheme, nullptr);
    dialog.firstDayBox()->setCurrentIndex(6);
    dialog.accept();
    const auto saved = SchemeFile(schemePath()).load(9);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->firstDay, 7);
}

TEST_F(Options, ThePickerRedrawsFromTheFileAfterOkOrCancel) {
    auto window = open(request(1, toDay(2024, 9, 10), 1));  // September 2024 begins on Sunday
    window->show();
    const MonthView* view = window->views().front();
    ASSERT_EQ(view->cell(1)->dayOfMonth(), 1);

    // The dialog opens over the picker without a loop of its own; the picker redraws once it
    // has been answered.
    auto answer = [&window](bool ok) {
        button(window.get(), "Options")->click();
        auto* dialog = qobject_cast<OptionsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        edit(*dialog);
        ok ? dialog->accept() : dialog->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    answer(false);
    EXPECT_EQ(view->cell(1)->dayOfMonth(), 1);
    EXPECT_EQ(view->dayName(1)->text(), QStringLiteral("S"));

    answer(true);
    EXPECT_EQ(view->dayName(1)->text(), QStringLiteral("M"));
    EXPECT_EQ(view->cell(7)->dayOfMonth(), 1);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0x80, 0x40, 0x00));
}

TEST_F(Options, ThePickerClosedUnderItsDialogsTakesThemAlong) {
    // Style 5 shows the picture, whose button opens the image names.
    for (const char* name : {"Options", "Calendar Images"}) {
        auto window = open(request(5, toDay(2024, 9, 10), 1));
        window->show();
        QAbstractButton* opener = button(window.get(), name);
        ASSERT_NE(opener, nullptr) << name;
        opener->click();
        QPointer<QWidget> dialog = QApplication::activeModalWidget();
        ASSERT_FALSE(dialog.isNull()) << name;
        window.reset();
        EXPECT_TRUE(dialog.isNull()) << name;
    }
}

}  // namespace
}  // namespace kalendo
