#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpSearchEngine>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/AppContext.h"
#include "shell/Preferences.h"
#include "tests/support/TempFolder.h"
#include "ui/HelpBrowser.h"
#include "ui/HelpKey.h"
#include "ui/HelpLauncher.h"
#include "ui/HelpManual.h"
#include "ui/HelpWindow.h"
#include "ui/KalendoLibrary.h"
#include "ui/MessageBox.h"

namespace tarvo::ui {
namespace {

// Follows whether a modal window keeps input from the window it watches.
class BlockWatch : public QObject {
  public:
    bool blocked = false;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked)
            blocked = true;
        else if (event->type() == QEvent::WindowUnblocked)
            blocked = false;
        return false;
    }
};

const QString kBuiltHelp = QStringLiteral(TARVO_BINARY_DIR "/help");

QString folderOf(const testing::TempFolder& folder, const char* below = "") {
    return QString::fromStdString((folder.path() / below).string());
}

// The collection and the pages it registers, copied into `to` as an installation has them.
void installInto(const QString& to) {
    ASSERT_TRUE(QDir().mkpath(to));
    for (const char* file : {"tarvo.qhc", "tarvo.qch"})
        ASSERT_TRUE(QFile::copy(kBuiltHelp + '/' + file, to + '/' + file)) << file;
}

TEST(HelpManual, KeywordsLeadToTheirTopicsAndUnknownOnesToNone) {
    testing::TempFolder work;
    HelpManual manual(kBuiltHelp + QStringLiteral("/tarvo.qhc"), folderOf(work));
    ASSERT_TRUE(manual.ready()) << manual.errorText().toStdString();

    EXPECT_TRUE(manual.topic(QStringLiteral("~Main")).path().endsWith("/Main.html"));
    EXPECT_EQ(manual.title(manual.topic(QStringLiteral("~Main"))), "The main window");
    EXPECT_EQ(manual.title(manual.topic(QStringLiteral("~ViewHands"))), "View & Deal Hands");
    // A field's keyword leads into its window's topic, at the field's paragraph.
    const QUrl date = manual.topic(QStringLiteral("~EVE_Date"));
    EXPECT_TRUE(date.path().endsWith("/UpdateEvents.html"));
    EXPECT_EQ(date.fragment(), "EVE_Date");
    EXPECT_TRUE(manual.pageData(date).contains("name=\"EVE_Date\""));
    // The first keyword the manual knows wins.
    EXPECT_TRUE(manual.topic(QStringList{"~NoSuchWindow", "~UpdateEvents", "~Main"})
                    .path()
                    .endsWith("/UpdateEvents.html"));
    EXPECT_FALSE(manual.topic(QStringLiteral("~NoSuchWindow")).isValid());
    EXPECT_EQ(manual.title(manual.start()), "Tarvo manual");
    // Pictures come out of the collection too.
    EXPECT_TRUE(manual.pageData(manual.start().resolved(QUrl("images/frame.png"))).startsWith(
        "\x89PNG"));
}

TEST(HelpManual, IsFoundInstalledBesideTheProgramInTheBuildTreeOrWhereTheEnvironmentSays) {
    testing::TempFolder prefix;
    installInto(folderOf(prefix, "share/tarvo/help"));
    ASSERT_TRUE(QDir().mkpath(folderOf(prefix, "bin")));
    EXPECT_EQ(HelpManual::locate(folderOf(prefix, "bin")),
              QFileInfo(folderOf(prefix, "share/tarvo/help/tarvo.qhc")).canonicalFilePath());
    EXPECT_EQ(HelpManual::locate(QStringLiteral(TARVO_BINARY_DIR "/app")),
              QFileInfo(kBuiltHelp + "/tarvo.qhc").canonicalFilePath());
    EXPECT_EQ(HelpManual::locate(folderOf(prefix)), QString());

    qputenv("TARVO_HELP", folderOf(prefix, "share/tarvo/help").toLocal8Bit());
    EXPECT_EQ(HelpManual::locate(QStringLiteral("/nowhere")),
              QFileInfo(folderOf(prefix, "share/tarvo/help/tarvo.qhc")).canonicalFilePath());
    qunsetenv("TARVO_HELP");
}

TEST(HelpManual, ReadsAnInstalledCollectionThroughACopyInItsWorkFolder) {
    testing::TempFolder prefix;
    testing::TempFolder work;
    const QString installed = folderOf(prefix, "share/tarvo/help");
    installInto(installed);
    // An installed manual may be read-only; nothing is written beside it.
    QFile(installed).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    {
        HelpManual manual(installed + "/tarvo.qhc", folderOf(work, "help"));
        ASSERT_TRUE(manual.ready()) << manual.errorText().toStdString();
        EXPECT_TRUE(manual.pageData(manual.topic(QStringLiteral("~BrowseEvents")))
                        .contains("Browse the Events File"));
    }
    EXPECT_TRUE(QFileInfo::exists(folderOf(work, "help/tarvo.qhc")));
    EXPECT_EQ(QDir(installed).entryList(QDir::Files | QDir::Hidden).size(), 2);
    QFile(installed).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Moved elsewhere, the pages are found again from the collection's own folder.
    testing::TempFolder moved;
    installInto(folderOf(moved, "help"));
    HelpManual again(folderOf(moved, "help/tarvo.qhc"), folderOf(work, "help"));
    ASSERT_TRUE(again.ready()) << again.errorText().toStdString();
    EXPECT_FALSE(again.pageData(again.start()).isEmpty());
}

TEST(HelpManual, SaysSoWhenTheManualIsMissing) {
    testing::TempFolder work;
    HelpManual manual(folderOf(work, "nothing/tarvo.qhc"), folderOf(work));
    EXPECT_FALSE(manual.ready());
    EXPECT_EQ(manual.errorText(), "The manual is not installed.");
    EXPECT_FALSE(manual.topic(QStringLiteral("~Main")).isValid());
}

TEST(HelpLauncher, WithoutTheManualF1SaysSoAndOpensNoWindow) {
    testing::TempFolder work;
    MessageBoxSeam boxes;
    HelpLauncher help(folderOf(work, "nothing/tarvo.qhc"), folderOf(work));
    help.show({QStringLiteral("~Main")}, nullptr);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Help");
    EXPECT_EQ(boxes.shown()[0].text, "The manual is not installed.");
    EXPECT_EQ(help.window(), nullptr);
}

class HelpWindowTest : public ::testing::Test {
  protected:
    testing::TempFolder work;
    HelpLauncher help{kBuiltHelp + QStringLiteral("/tarvo.qhc"), folderOf(work)};
};

TEST_F(HelpWindowTest, ShowsTopicsWithContentsIndexSearchAndGoesBackAndForward) {
    help.show({QStringLiteral("~Main")}, nullptr);
    HelpWindow* window = help.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Tarvo Help - The main window");
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));
    QStringList tabs;
    for (int i = 0; i < window->sides()->count(); ++i)
        tabs << window->sides()->tabText(i);
    EXPECT_EQ(tabs, QStringList({"C&ontents", "&Index", "&Search"}));

    // Following a link, then back and forward.
    HelpBrowser* browser = window->browser();
    browser->setSource(browser->source().resolved(QUrl("machine-messages.html#read-error")));
    EXPECT_EQ(window->windowTitle(), "Tarvo Help - The dealing machine's messages");
    EXPECT_TRUE(browser->toPlainText().contains("Card Read Error"));
    browser->backward();
    EXPECT_EQ(window->topicTitle(), "The main window");
    browser->forward();
    EXPECT_EQ(window->topicTitle(), "The dealing machine's messages");

    // The same window serves the next request.
    help.contents(nullptr);
    EXPECT_EQ(help.window(), window);
    EXPECT_EQ(window->windowTitle(), "Tarvo Help - Tarvo manual");

    // The contents lists the chapters; the index finds a window by name.
    QHelpEngine* engine = help.manual().engine();
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->contentModel()->rowCount() > 0; }, 5000));
    EXPECT_EQ(engine->contentModel()->rowCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->indexModel()->rowCount() > 0; }, 5000));
    EXPECT_FALSE(
        engine->indexModel()->match(engine->indexModel()->index(0, 0), Qt::DisplayRole,
                                    QStringLiteral("Card Read Error"), 1, Qt::MatchExactly)
            .isEmpty());
}

TEST_F(HelpWindowTest, OpenedFromAModalFormTheHelpWindowStillTakesInput) {
    help.contents(nullptr);
    BlockWatch watch;
    help.window()->installEventFilter(&watch);
    QDialog form;
    form.setObjectName(QStringLiteral("UpdateEvents"));
    bool blockedByTheForm = false;
    bool blockedAfterF1 = true;
    QTimer::singleShot(0, &form, [&] {
        QCoreApplication::processEvents();
        blockedByTheForm = watch.blocked;
        help.show({QStringLiteral("~UpdateEvents")}, &form);
        QCoreApplication::processEvents();
        blockedAfterF1 = watch.blocked;
        form.reject();
    });
    form.exec();
    EXPECT_TRUE(blockedByTheForm);
    EXPECT_FALSE(blockedAfterF1);
}

TEST_F(HelpWindowTest, F1InTheCalendarPickerOpensItsTopic) {
    HelpKey key([this](const QStringList& keywords, QWidget* from) { help.show(keywords, from); });
    qApp->installEventFilter(&key);
    testing::TempFolder data;
    AppPaths paths{data.path(), data.path()};
    Preferences preferences{paths};
    KalendoLibrary kalendo;
    ASSERT_TRUE(kalendo.load({QStringLiteral(TARVO_BINARY_DIR "/kalendo/libkalendo_test.so")}))
        << kalendo.errorText().toStdString();
    kalendo.prepare(preferences, folderOf(data));
    // The picker presses F1 on itself, then closes (the scripted presses are in the test build
    // of the library only).
    qputenv("KALENDO_TEST_PRESS", "key:F1;close");
    kalendo.pick("80000", "Kalendo", DatePicker::ReturnType::DayNumber, 0, nullptr);
    qunsetenv("KALENDO_TEST_PRESS");
    qApp->removeEventFilter(&key);
    ASSERT_NE(help.window(), nullptr);
    EXPECT_EQ(help.window()->topicTitle(), "The calendar");
    EXPECT_EQ(help.window()->browser()->source().fragment(), "Kalendo1");
}

TEST_F(HelpWindowTest, SearchFindsThePageOfAMachineMessage) {
    // The help window has the index made in the background when it opens.
    QHelpSearchEngine* search = help.manual().engine()->searchEngine();
    QSignalSpy indexed(search, &QHelpSearchEngine::indexingFinished);
    help.contents(nullptr);
    ASSERT_TRUE(indexed.wait(30000));
    QSignalSpy searched(search, &QHelpSearchEngine::searchingFinished);
    search->search(QStringLiteral("hopper"));
    ASSERT_TRUE(searched.count() > 0 || searched.wait(10000));
    QStringList pages;
    for (const QHelpSearchResult& result : search->searchResults(0, search->searchResultCount()))
        pages << result.url().fileName();
    EXPECT_TRUE(pages.contains("machine-messages.html"))
        << search->searchResultCount() << " " << pages.join(' ').toStdString();
    EXPECT_TRUE(pages.contains("ViewHands.html")) << pages.join(' ').toStdString();
}

TEST(HelpKey, KeywordsGoFromTheFieldToItsWindowAndTheWindowsBelow) {
    QWidget frame;
    frame.setObjectName(QStringLiteral("Main"));
    auto* area = new QMdiArea(&frame);
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("UpdateEvents"));
    auto* group = new QWidget(form);
    auto* date = new QLineEdit(group);
    date->setProperty("helpKeyword", QStringLiteral("~EVE_Date"));
    auto* plain = new QLineEdit(group);
    area->addSubWindow(form);
    EXPECT_EQ(HelpKey::keywordsFor(date),
              QStringList({"~EVE_Date", "~UpdateEvents", "~Main"}));
    EXPECT_EQ(HelpKey::keywordsFor(plain), QStringList({"~UpdateEvents", "~Main"}));

    // A box over the form has no topic of its own: the form's comes next.
    QMessageBox box(form);
    EXPECT_EQ(HelpKey::keywordsFor(&box), QStringList({"~UpdateEvents", "~Main"}));
}

TEST(HelpKey, F1AndHelpRequestsOpenTheTopicsOfWhereTheyCameFrom) {
    QStringList asked;
    HelpKey key([&](const QStringList& keywords, QWidget*) { asked = keywords; });
    QDialog form;
    form.setObjectName(QStringLiteral("UpdateLabels"));
    auto* field = new QLineEdit(&form);
    field->setProperty("helpKeyword", QStringLiteral("~LAB_Type"));
    auto* other = new QLineEdit(&form);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(field);
    layout->addWidget(other);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    // Without the filter installed a request goes unanswered.
    EXPECT_FALSE(HelpKey::request(other));
    qApp->installEventFilter(&key);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(asked, QStringList({"~LAB_Type", "~UpdateLabels"}));
    other->setFocus();
    QTest::keyClick(other, Qt::Key_F1);
    EXPECT_EQ(asked, QStringList({"~UpdateLabels"}));
    // Shift+F1 is not the help key.
    asked.clear();
    QTest::keyClick(other, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(HelpKey::request(other));
    EXPECT_EQ(asked, QStringList({"~UpdateLabels"}));
    qApp->removeEventFilter(&key);
}

}  // namespace
}  // namespace tarvo::ui
