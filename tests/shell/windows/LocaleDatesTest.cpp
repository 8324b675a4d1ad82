// Dates picked with the real calendar library in real locales. Each locale runs in a process of
// its own (the library reads the locale once): the parent test generates the locale with
// localedef into a private folder and runs this program again under LOCPATH and LC_ALL, where
// the InLocale tests work the event form and the picker window with key presses.

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "shell/EventRules.h"
#include "shell/Preferences.h"
#include "shell/windows/UpdateEvents.h"
#include "tests/shell/windows/WindowTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "ui/KalendoLibrary.h"
#include "ui/KeyHandler.h"

namespace tarvo {
namespace {

using testing::click;
using Request = ui::UpdateForm::Request;

constexpr const char* kChildVariable = "TARVO_LOCALE_UNDER_TEST";

// The picker window, once open; null while none is.
QWidget* openPicker() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->objectName().startsWith(QStringLiteral("Kalendo")) ? modal : nullptr;
}

// A hand on the keyboard of the picker window: it waits for the window, then takes one step
// each tick. Whatever is still open when the steps are done is closed, and noted.
class PickerHand : public QObject {
  public:
    using Step = std::function<void(QWidget* picker)>;

    explicit PickerHand(std::vector<Step> steps) : steps_(std::move(steps)) {
        connect(&timer_, &QTimer::timeout, this, &PickerHand::tick);
        timer_.start(50);
    }

    // Types `key` where the picker window has its focus, as a keyboard would.
    static void press(QWidget* picker, int key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != picker)
            target = picker->focusWidget() ? picker->focusWidget() : picker;
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    bool opened = false;
    bool leftOpen = false;  // the picker did not close on its own after the last step

  private:
    void tick() {
        if (++ticks_ > 200) {  // ten seconds: give up, close everything
            timer_.stop();
            leftOpen = true;
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        if (next_ < steps_.size()) {
            if (next_ == 0) {
                QWidget* picker = openPicker();
                if (!picker)
                    return;
                opened = true;
                picker_ = picker;
            }
            if (!picker_)
                return;
            // Posted, not run here: a step that opens a window of its own (a message box)
            // waits in that window's loop, and the timer must go on to the next step.
            QMetaObject::invokeMethod(
                this, [step = steps_[next_++], picker = picker_] {
                    if (picker)
                        step(picker);
                },
                Qt::QueuedConnection);
            return;
        }
        timer_.stop();
        if (QWidget* picker = openPicker()) {
            leftOpen = true;
            picker->close();
        }
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int ticks_ = 0;
    QPointer<QWidget> picker_;
    QTimer timer_;
};

// The date pattern the C library gives each locale: proof that the locale really is in force.
std::string expectedPattern(const std::string& locale) {
    if (locale == "en_US.UTF-8")
        return "%m/%d/%Y";
    if (locale == "en_GB.UTF-8")
        return "%d/%m/%y";
    if (locale == "de_DE.UTF-8")
        return "%d.%m.%Y";
    return "%m/%d/%y";
}

class InLocale : public testing::WindowTest {
  protected:
    void SetUp() override {
        const char* locale = std::getenv(kChildVariable);
        if (!locale)
            GTEST_SKIP() << "runs in the process a LocaleDates test starts";
        locale_t here = newlocale(LC_TIME_MASK, "", nullptr);
        ASSERT_NE(here, nullptr) << locale;
        EXPECT_EQ(std::string(nl_langinfo_l(D_FMT, here)), expectedPattern(locale));
        freelocale(here);
        ASSERT_TRUE(kalendo.load({QStringLiteral(TARVO_BINARY_DIR "/kalendo/libkalendo.so")}))
            << kalendo.errorText().toStdString();
        kalendo.prepare(Preferences(paths), QString::fromStdString(folder.path().string()));
        qApp->installEventFilter(&keys);
        keys.setDatePicker(&kalendo);
    }
    void TearDown() override { qApp->removeEventFilter(&keys); }

    // Adds an event dated 5 March 2026 through the form; `act` works the open form.
    void addEvent(const std::string& name, const std::function<void(UpdateEvents&)>& act) {
        UpdateEvents form(store(), EventRules::newEvent(DayNumber::fromDate(2026, 3, 5)),
                          &kalendo, nullptr);
        dialogs.handle([&](QDialog&) {
            form.nameField()->setText(QString::fromStdString(name));
            form.categoryField()->setText("1");
            act(form);
            click(form, "OK");
            return form.result();
        });
        form.run(Request::Insert);
    }
    std::int32_t storedDate(const std::string& name) {
        auto event = store().events().fetchByName(name);
        EXPECT_TRUE(event.has_value()) << name;
        return event ? event->date : -1;
    }

    ui::KalendoLibrary kalendo;
    ui::KeyHandler keys;
};

TEST_F(InLocale, TheEventDateButtonOpensOnTheFieldsDateAndStoresTheDayPicked) {
    PickerHand hand({[](QWidget* p) { PickerHand::press(p, Qt::Key_Right); },
                     [](QWidget* p) { PickerHand::press(p, Qt::Key_Return); }});
    addEvent("Button", [](UpdateEvents& form) {
        click(form, "Calendar");
        EXPECT_EQ(form.dateField()->text(), "06/03/2026");
    });
    EXPECT_TRUE(hand.opened);
    EXPECT_FALSE(hand.leftOpen);
    EXPECT_EQ(storedDate("Button"), DayNumber::fromDate(2026, 3, 6));
}

TEST_F(InLocale, F6OnTheDateFieldPicksTheDayAndEnterPicksEvenWithEnterAsTab) {
    keys.setEnterTab(true);
    PickerHand hand({[](QWidget* p) { PickerHand::press(p, Qt::Key_Down); },
                     [](QWidget* p) { PickerHand::press(p, Qt::Key_Return); }});
    addEvent("Function key", [](UpdateEvents& form) {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.dateField()->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), form.dateField());
        QTest::keyClick(form.dateField(), Qt::Key_F6);
        EXPECT_EQ(form.dateField()->text(), "12/03/2026");
    });
    EXPECT_TRUE(hand.opened);
    EXPECT_FALSE(hand.leftOpen) << "Enter in the picker did not pick";
    EXPECT_EQ(storedDate("Function key"), DayNumber::fromDate(2026, 3, 12));
}

TEST_F(InLocale, CtrlF11InThePickerShowsThePickersOwnHelpNotTheProgramsKeyword) {
    QString helpTitle;
    bool helpOverPicker = false;
    PickerHand hand({[](QWidget* p) { PickerHand::press(p, Qt::Key_F11, Qt::ControlModifier); },
                     [&](QWidget* p) {
                         auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                         if (box) {
                             helpTitle = box->windowTitle();
                             helpOverPicker = box->parentWidget() == p;
                             box->close();
                         }
                     },
                     [](QWidget* p) { PickerHand::press(p, Qt::Key_Escape); }});
    addEvent("Help", [](UpdateEvents& form) {
        click(form, "Calendar");
        EXPECT_EQ(form.dateField()->text(), "05/03/2026") << "Esc picks nothing";
    });
    EXPECT_TRUE(hand.opened);
    EXPECT_FALSE(hand.leftOpen);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
    EXPECT_EQ(helpTitle, "Merix Software:Add Help ID");
    EXPECT_TRUE(helpOverPicker);
    EXPECT_EQ(storedDate("Help"), DayNumber::fromDate(2026, 3, 5));
}

// The picker opens beside the form it fills, not over it, and whole on the screen: with the
// form where it opens (the screen's middle) and with the form at the screen's right edge.
TEST_F(InLocale, ThePickerOpensBesideTheFormItFillsAndWholeOnTheScreen) {
    struct Seen {
        QRect picker, field, form, screen;
    };
    std::vector<Seen> seen;
    UpdateEvents* current = nullptr;
    auto look = [&](QWidget* p) {
        ASSERT_NE(current, nullptr);
        const QWidget* field = current->dateField();
        seen.push_back({p->frameGeometry(), QRect(field->mapToGlobal(QPoint(0, 0)), field->size()),
                        current->frameGeometry(), p->screen()->availableGeometry()});
        PickerHand::press(p, Qt::Key_Escape);
    };
    for (const bool moved : {false, true}) {
        auto place = [&](UpdateEvents& form) {
            current = &form;
            const QRect free = form.screen()->availableGeometry();
            if (moved)
                form.move(free.right() + 1 - form.frameGeometry().width(), free.top());
        };
        {
            PickerHand button({look});
            addEvent(moved ? "Right, button" : "Middle, button", [&](UpdateEvents& form) {
                place(form);
                click(form, "Calendar");
            });
            EXPECT_TRUE(button.opened);
        }
        {
            PickerHand key({look});
            addEvent(moved ? "Right, F6" : "Middle, F6", [&](UpdateEvents& form) {
                place(form);
                form.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
                form.dateField()->setFocus();
                QApplication::processEvents();
                QTest::keyClick(form.dateField(), Qt::Key_F6);
            });
            EXPECT_TRUE(key.opened);
        }
    }
    ASSERT_EQ(seen.size(), 4u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Seen& s = seen[i];
        SCOPED_TRACE("picker " + std::to_string(i) + " at " + std::to_string(s.picker.x()) + "," +
                     std::to_string(s.picker.y()) + " " + std::to_string(s.picker.width()) + "x" +
                     std::to_string(s.picker.height()) + ", form " +
                     std::to_string(s.form.x()) + "," + std::to_string(s.form.y()) + " " +
                     std::to_string(s.form.width()) + "x" + std::to_string(s.form.height()));
        EXPECT_FALSE(s.picker.intersects(s.field)) << "over the field it fills";
        EXPECT_TRUE(s.screen.contains(s.picker)) << "not whole on the screen";
        const bool room = s.screen.right() - s.form.right() >= s.picker.width() ||
                          s.form.left() - s.screen.left() >= s.picker.width();
        EXPECT_TRUE(room) << "the screen is wide enough to have room beside the form";
        EXPECT_FALSE(s.picker.intersects(s.form)) << "over the form, with room beside it";
    }
}

// Runs the InLocale tests in a process of their own under `locale`, generated here first.
class LocaleDates : public ::testing::TestWithParam<std::string> {};

TEST_P(LocaleDates, TheDatePickedIsTheDateStored) {
    if (std::getenv(kChildVariable))
        GTEST_SKIP() << "already in a locale";
    const std::string locale = GetParam();
    testing::TempFolder locales;
    if (locale != "C") {
        const std::string source = locale.substr(0, locale.find('.'));
        testing::ChildProcess localedef(
            {"/usr/bin/localedef", "-i", source, "-f", "UTF-8", (locales / locale).string()});
        ASSERT_TRUE(localedef.started());
        ASSERT_TRUE(localedef.wait(std::chrono::minutes(2)).has_value());
        ASSERT_TRUE(std::filesystem::exists(locales / locale / "LC_TIME"))
            << localedef.output << localedef.errors;
    }
    setenv("LOCPATH", locales.path().c_str(), 1);
    setenv("LC_ALL", locale.c_str(), 1);
    setenv("LANG", locale.c_str(), 1);
    setenv(kChildVariable, locale.c_str(), 1);
    // A screen wide enough for the picker beside the event form.
    const std::filesystem::path screen = locales / "screen.json";
    {
        std::ofstream json(screen);
        json << R"({"screens": [{"name": "Wide", "x": 0, "y": 0, "width": 1600, "height": 1000,)"
             << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QByteArray(screen.c_str()));
    testing::ChildProcess child({std::filesystem::read_symlink("/proc/self/exe").string(),
                                 "--gtest_filter=InLocale.*", "--gtest_brief=1"});
    unsetenv(kChildVariable);
    qputenv("QT_QPA_PLATFORM", platform);
    unsetenv("LOCPATH");
    unsetenv("LC_ALL");
    unsetenv("LANG");
    ASSERT_TRUE(child.started());
    auto status = child.wait(std::chrono::seconds(90));
    ASSERT_TRUE(status.has_value()) << "the picker tests did not end";
    EXPECT_EQ(*status, 0) << child.output << child.errors;
    EXPECT_NE(child.output.find("PASSED  ] 4 tests"), std::string::npos) << child.output;
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleDates,
                         ::testing::Values("en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8", "C"),
                         [](const auto& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             return name;
                         });

}  // namespace
}  // namespace tarvo
