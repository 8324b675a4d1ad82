/*
 * Drives the report windows under a real QApplication: the print preview's paging, zoom, saving
 * and printing, the hand and section prompts, and the report actions that chain a prompt to a
 * preview. Report actions open modal dialogs and block inside them, so most fixture tests poll
 * QApplication::activeModalWidget on a 20 ms QTimer and answer or close whatever is showing; the
 * modal's own event loop keeps that timer firing. ReportActionsTest gives each test a fresh data
 * folder whose settings record carries a known heading, so label and stock changes can be checked
 * for keeping the rest of that record. MessageBoxSeam and DialogSeam catch message boxes and file
 * dialogs, recording what was shown and giving answers queued beforehand.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "data/Store.h"
#include "hands/DoubleDummyAnalyser.h"
#include "hands/ChaChaRandom.h"
#include "reports/HandRecordReport.h"
#include "reports/TravellerReport.h"
#include "reports/windows/AskHandsDialog.h"
#include "reports/windows/AnalyseEventWindow.h"
#include "reports/windows/AskSectionDialog.h"
#include "reports/windows/BrowseLabelsWindow.h"
#include "reports/windows/DocumentPages.h"
#include "reports/windows/ReportActions.h"
#include "reports/windows/UpdateLabelsDialog.h"
#include "shell/AppContext.h"
#include "shell/PrepareEvent.h"
#include "shell/Preferences.h"
#include "shell/Startup.h"
#include "tests/reports/ReportsTestSupport.h"
#include "tests/support/TempFolder.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"
#include "ui/PrintPreview.h"

namespace tarvo::reports {
namespace {

// Widgets cannot be built before a QApplication exists, so this gtest environment makes one before
// the first test and destroys it after the last, letting every test share it.
class Application : public ::testing::Environment {
  public:
    void SetUp() override {
        // Static because QApplication keeps references to argc and argv for its whole life; locals
        // would dangle once SetUp returns.
        static int argc = 1;
        static char name[] = "print_windows_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QApplication> app_;
};
// Registering at namespace scope runs before RUN_ALL_TESTS; gtest takes ownership of the
// environment, and the returned pointer is kept only so the call happens.
const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new Application);

// Matches on accessible name and returns the first such button, or null; most callers dereference
// the result at once, so a renamed button crashes the test instead of failing it.
QPushButton* buttonNamed(QWidget* window, const QString& name) {
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->accessibleName() == name)
            return b;
    return nullptr;
}

// With TARVO_SCREENSHOT_DIR set, keeps a picture of the window as the operator sees it.
void screenshot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("TARVO_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    window->show();
    QApplication::processEvents();
    window->grab().save(folder + "/" + name + ".png");
}

// setText alone does not emit editingFinished, so the field's own check, such as the AskHands
// clamping, runs only because the signal is emitted here as if the user had left the field.
void type(QLineEdit* field, const QString& text) {
    field->setText(text);
    emit field->editingFinished();
}

// Style A lays 24 boards on two pages, so Previous is disabled on page 0 and Next on page 1.
TEST(PrintPreview, PagesZoomsPrintsAndSaves) {
    testing::TempFolder folder;
    auto pages = std::make_shared<DocumentPages>(
        HandRecordReport::build(*HandRecordStyles::find("A"), testing::craftedEvent(24), 1, 24));
    ui::PrintPreview preview(pages, nullptr);
    EXPECT_EQ(preview.pageCount(), 2);
    EXPECT_EQ(preview.currentPage(), 0);
    EXPECT_FALSE(buttonNamed(&preview, "Previous")->isEnabled());
    buttonNamed(&preview, "Next")->click();
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_FALSE(buttonNamed(&preview, "Next")->isEnabled());
    buttonNamed(&preview, "First")->click();
    EXPECT_EQ(preview.currentPage(), 0);

    // The width at the starting zoom is the reference; at 50 the shown image must be half of it
    // within 2 pixels of rounding, e.g. 800 wide gives 398 to 402.
    const int lifeSize = preview.shownImage().width();
    preview.setZoom(50);
    EXPECT_NEAR(preview.shownImage().width(), lifeSize / 2, 2);
    EXPECT_EQ(preview.findChild<QComboBox*>()->currentText(), "50%");
    preview.resize(820, 700);
    screenshot(&preview, "preview");

    // The flag true saves every page and an empty return means success; the text form puts a form
    // feed between pages, so two pages give exactly one '\f', and each of the 24 boards
    // contributes one "Hand:".
    const QString text = (folder / "all.txt").c_str();
    ASSERT_TRUE(preview.saveAs(text, true).isEmpty());
    QFile saved(text);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(saved.readAll());
    EXPECT_EQ(content.count('\f'), 1);
    EXPECT_TRUE(content.contains("Harbourside Bridge Club"));
    EXPECT_EQ(content.count("Hand:"), 24);

    // The flag false saves only the page on show, which is page 0 after First, hence a one-page
    // PDF.
    const std::string pdf = (folder / "shown.pdf").string();
    ASSERT_TRUE(preview.saveAs(QString::fromStdString(pdf), false).isEmpty());
    EXPECT_EQ(testing::pdfPageCount(pdf), 1);
    // Saving all pages as PNG writes the second page under a "-2" suffix of the given name.
    ASSERT_TRUE(preview.saveAs((folder / "pages.png").c_str(), true).isEmpty());
    EXPECT_TRUE(QFile::exists((folder / "pages-2.png").c_str()));

    // A HighResolution printer writing PDF to a file lets printing be checked without a device.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string printed = (folder / "printed.pdf").string();
    printer.setOutputFileName(QString::fromStdString(printed));
    ASSERT_TRUE(preview.printTo(printer));
    EXPECT_EQ(testing::pdfPageCount(printed), 2);
    // The printer gets the same pages, word for word and place for place.
    const auto words = testing::pdfWords(printed);
    const auto written = testing::pdfWords(pdf);
    ASSERT_FALSE(written.empty());
    // Counts words of the saved one-page PDF found with the same text within half a unit of the
    // same x and y on page 1 of the printed PDF; every word must be found, and ASSERT_FALSE above
    // keeps an empty extraction from passing trivially.
    int matched = 0;
    for (const auto& w : written)
        for (const auto& p : words)
            if (p.page == 1 && p.text == w.text && std::abs(p.x - w.x) < 0.5 &&
                std::abs(p.y - w.y) < 0.5) {
                ++matched;
                break;
            }
    EXPECT_EQ(matched, static_cast<int>(written.size()));
}

// A landscape traveller must open zoomed to fit the view's width: between 90% and 100% of the
// viewport, with no horizontal scroll bar, and the zoom box showing the zoom actually chosen.
TEST(PrintPreview, OpensAtTheWidthOfTheViewForALandscapeTraveller) {
    auto pages = std::make_shared<DocumentPages>(TravellerReport::build(
        *TravellerStyles::find("A"), testing::craftedEvent(4), "Section A"));
    ASSERT_TRUE(pages->landscape());
    ui::PrintPreview preview(pages, nullptr);
    preview.show();
    // The fit depends on the viewport's real size, known only once the window has been exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    auto* scroll = preview.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    const int width = preview.shownImage().width();
    EXPECT_LE(width, scroll->viewport()->width());
    EXPECT_GE(width, scroll->viewport()->width() * 9 / 10) << "the page fills the view's width";
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_EQ(preview.findChild<QComboBox*>()->currentText(),
              QStringLiteral("%1%").arg(preview.zoom()));
    screenshot(&preview, "preview-traveller");
}

// BoardRange(24, 24) starts the fields at 1 and 24; To is clamped down to 24 and From up to 1.
// With From 10, typing To 5 lifts To to From, giving the range 10 to 10.
TEST(AskHands, FieldsAreClampedAsTypedAndOnEveryWayOut) {
    AskHandsDialog prompt(BoardRange(24, 24), nullptr);
    EXPECT_EQ(prompt.fromField()->text(), "1");
    EXPECT_EQ(prompt.toField()->text(), "24");
    type(prompt.toField(), "30");
    EXPECT_EQ(prompt.toField()->text(), "24");
    type(prompt.fromField(), "0");
    EXPECT_EQ(prompt.fromField()->text(), "1");
    type(prompt.fromField(), "10");
    type(prompt.toField(), "5");
    EXPECT_EQ(prompt.range().start(), 10);
    EXPECT_EQ(prompt.range().end(), 10);
    screenshot(&prompt, "AskHands");
    // Typed but not yet checked, then Esc: taken and checked like OK.
    prompt.fromField()->setText("40");
    prompt.reject();
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.range().start(), 24);
    EXPECT_EQ(prompt.range().end(), 24);
}

// The prompt opens on the section it is given; Esc takes the entry, the heading adds " Section", a
// blank entry gives no heading at all, and entries are limited to 12 characters.
TEST(AskSection, EscTakesTheEntryAndItIsOfferedAgain) {
    AskSectionDialog prompt("C", nullptr);
    EXPECT_EQ(prompt.sectionField()->text(), "C");
    prompt.sectionField()->setText("B");
    screenshot(&prompt, "askSection");
    prompt.reject();
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.heading(), "B Section");
    prompt.sectionField()->setText("   ");
    EXPECT_EQ(prompt.heading(), "");
    EXPECT_EQ(prompt.sectionField()->maxLength(), 12);
}

// A context on a prepared data folder with one event of `boards` boards.
class ReportActionsTest : public ::testing::Test {
  protected:
    // Setting repHeader to a known value lets later tests see whether a settings update from the
    // label windows overwrote fields it had no business with.
    void SetUp() override {
        context = std::make_unique<AppContext>(AppPaths::forDataFolder(folder.path()));
        Store& store = *context->store().value();
        Config config = store.config().fetchOrCreate().value();
        config.repHeader = "Kept heading";
        ASSERT_TRUE(store.config().update(config).ok());
    }
    // Inserts an event named after its board count, e.g. addEvent(6) gives "Event 6", and returns
    // the event number from the insert result.
    std::int32_t addEvent(std::int32_t boards) {
        Event event;
        event.category = 1;
        event.name = "Event " + std::to_string(boards);
        event.boards = boards;
        return context->store().value()->events().insert(event).value().event;
    }
    // Closes each modal window as it opens (OK for the prompts), noting its name.
    std::vector<QString> closingModals(const std::function<void()>& run) {
        // The timer lives only for this call; run() blocks inside each modal's event loop, which
        // keeps the timer firing. Progress windows are neither closed nor recorded, and the
        // visibility check keeps a modal that is still active but already hidden from being noted
        // twice. QDialog::close goes through reject, which the prompts treat as OK, so each report
        // goes on to its preview.
        std::vector<QString> seen;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&seen] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() != "Progress" && modal->isVisible()) {
                seen.push_back(modal->objectName());
                modal->close();
            }
        });
        timer.start(20);
        run();
        return seen;
    }

    testing::TempFolder folder;
    std::unique_ptr<AppContext> context;
    ui::MessageBoxSeam boxes;
};

// Hand records and labels ask for boards, travellers ask for a section, and statistics goes
// straight to its preview; no message box may appear along the way.
TEST_F(ReportActionsTest, EachReportPromptsThenPreviews) {
    const std::int32_t event = addEvent(4);
    EXPECT_EQ(closingModals([&] { printHandRecords(*context, nullptr, event); }),
              (std::vector<QString>{"AskHands", "PrintPreview"}));
    EXPECT_EQ(closingModals([&] { printTravellers(*context, nullptr, event); }),
              (std::vector<QString>{"askSection", "PrintPreview"}));
    EXPECT_EQ(closingModals([&] { printStatistics(*context, nullptr, event); }),
              (std::vector<QString>{"PrintPreview"}));
    EXPECT_EQ(closingModals([&] { printLabels(*context, nullptr, event); }),
              (std::vector<QString>{"AskHands", "PrintPreview"}));
    EXPECT_TRUE(boxes.shown().empty());
    // The label print chose stock 1 and kept the rest of the settings record.
    const Config config = context->store().value()->config().fetch().value();
    EXPECT_EQ(config.labelWidth.toDouble(), 94);
    EXPECT_EQ(config.repHeader, "Kept heading");
}

// Two paths are queued for the two saves: the first has no extension and is written with ".html"
// added; the second lies in a folder that does not exist, so that save fails.
TEST_F(ReportActionsTest, TheHandRecordPreviewSavesTheRangeAsAWebPage) {
    const std::int32_t event = addEvent(6);
    ui::DialogSeam dialogs;
    const QString page = QString::fromStdString((folder / "night").string());
    dialogs.answerPath(page);
    dialogs.answerPath(QString::fromStdString((folder / "absent" / "x.html").string()));
    // The prompt takes boards 2 to 4; the preview saves twice, then closes.
    QTimer timer;
    // Fills the prompt with boards 2 to 4 and accepts it; then, on the preview, clicks Save twice
    // so each queued path is used once before closing.
    QObject::connect(&timer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* prompt = qobject_cast<AskHandsDialog*>(modal)) {
            type(prompt->fromField(), "2");
            type(prompt->toField(), "4");
            prompt->accept();
        } else if (modal && modal->objectName() == "PrintPreview" && modal->isVisible()) {
            QPushButton* save = buttonNamed(modal, "Save as Web Page ...");
            ASSERT_NE(save, nullptr);
            screenshot(modal, "HandRecordPreview");
            save->click();
            save->click();
            modal->close();
        }
    });
    timer.start(20);
    printHandRecords(*context, nullptr, event);
    // Stopped as soon as the action returns, so no later modal is answered by this handler.
    timer.stop();

    EXPECT_EQ(dialogs.seen(),
              (std::vector<QString>{"save:Save as Web Page", "save:Save as Web Page"}));
    EXPECT_EQ(dialogs.lastFolder(), "Event 6.html");
    QFile saved(page + ".html");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(saved.readAll());
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
    // Boards 2 to 4 are three boards, so three sections.
    EXPECT_EQ(html.count("<section "), 3);
    EXPECT_TRUE(html.contains("<h2>Board 2</h2>") && html.contains("<h2>Board 4</h2>"));
    EXPECT_TRUE(html.contains("<p>Kept heading</p>"));
    // The second place cannot be written: a box says why.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Save as Web Page");
    EXPECT_NE(boxes.shown()[0].text.find("x.html"), std::string::npos) << boxes.shown()[0].text;
}

// Print Setup's paper choice must reach every report's preview, with each report keeping its own
// orientation.
TEST_F(ReportActionsTest, EveryReportPrintsOnThePrinterSettingOfPrintSetup) {
    const std::int32_t event = addEvent(4);
    // Only the paper field is set here; the first field is left empty.
    ASSERT_TRUE(Preferences(context->paths()).setPrinter({"", "Letter"}).ok());
    // Each preview prints on Letter, in its own orientation (travellers landscape).
    std::vector<std::string> printed;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->objectName() == "Progress")
            return;
        if (auto* preview = qobject_cast<ui::PrintPreview*>(modal)) {
            EXPECT_EQ(preview->printerChoice().paper, "Letter");
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            // The name is taken from the count before the push, giving report0.pdf, report1.pdf
            // and report2.pdf in call order.
            printed.push_back((folder / ("report" + std::to_string(printed.size()) + ".pdf")).string());
            printer.setOutputFileName(QString::fromStdString(printed.back()));
            EXPECT_TRUE(preview->printTo(printer, false));
        }
        // Every other visible modal, such as the prompts, is closed, which accepts it.
        modal->close();
    });
    timer.start(20);
    printHandRecords(*context, nullptr, event);
    printTravellers(*context, nullptr, event);
    printStatistics(*context, nullptr, event);
    timer.stop();
    ASSERT_EQ(printed.size(), 3u);
    // In call order: hand records portrait, travellers landscape with width and height swapped,
    // statistics portrait.
    const char* sizes[] = {"612 x 792 pts (letter)", "792 x 612 pts (letter)",
                           "612 x 792 pts (letter)"};
    for (std::size_t i = 0; i < printed.size(); ++i) {
        QProcess info;
        // Reads the page size with the external pdfinfo tool, which must be installed, waiting up
        // to ten seconds for it.
        info.start("pdfinfo", {QString::fromStdString(printed[i])});
        ASSERT_TRUE(info.waitForFinished(10000));
        EXPECT_TRUE(info.readAllStandardOutput().contains(sizes[i])) << printed[i];
    }
}

// An event of no boards still shows the prompt, but then a "No Records" box and no preview;
// travellers do the same after their section prompt, adding a second box.
TEST_F(ReportActionsTest, NoRecordsIsANoticeAndNoPreview) {
    const std::int32_t event = addEvent(0);
    EXPECT_EQ(closingModals([&] { printHandRecords(*context, nullptr, event); }),
              (std::vector<QString>{"AskHands"}));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "No Records");
    EXPECT_EQ(boxes.shown()[0].text, "There are no records available to process.");
    EXPECT_EQ(closingModals([&] { printTravellers(*context, nullptr, event); }),
              (std::vector<QString>{"askSection"}));
    EXPECT_EQ(boxes.shown().size(), 2u);
}

// Choosing style E in the prompt must trigger solving only for the boards asked for, and only
// after the prompt has closed.
TEST_F(ReportActionsTest, StyleEChosenInThePromptSolvesOnlyTheBoardsAskedFor) {
    const std::int32_t event = addEvent(6);
    std::vector<QString> seen;
    int storedWhenAsked = -1;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() == "Progress" || !modal->isVisible())
            return;
        seen.push_back(modal->objectName());
        if (modal->objectName() == "AskHands") {
            // The analysis count is read while the prompt is still open, so it shows whether any
            // solving began beforehand.
            storedWhenAsked = static_cast<int>(
                context->store().value()->analysis().ofEvent(event).size());
            // The fields are set directly without editingFinished; closing the prompt still takes
            // and checks them.
            modal->findChild<QLineEdit*>("STARTHAND")->setText("2");
            modal->findChild<QLineEdit*>("ENDHAND")->setText("3");
            auto* style = modal->findChild<QComboBox*>("STYLE");
            EXPECT_TRUE(style);
            if (style) {
                EXPECT_EQ(style->currentData().toString(), "A") << "the settings' style first";
                style->setCurrentIndex(style->findData(QStringLiteral("E")));
            }
        }
        modal->close();
    });
    timer.start(20);
    printHandRecords(*context, nullptr, event);
    timer.stop();
    EXPECT_EQ(seen, (std::vector<QString>{"AskHands", "PrintPreview"}));
    EXPECT_EQ(storedWhenAsked, 0) << "nothing is solved before the range is known";
    const auto results = DoubleDummyAnalyser::storedResults(*context->store().value(), event);
    // Only boards 2 and 3 were asked for, so exactly those two have stored results.
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(results.count(2) + results.count(3), 2u);
    EXPECT_TRUE(boxes.shown().empty());
}

// The event is dealt and every board solved first, so showing the analysis has three boards to lay
// out.
TEST_F(ReportActionsTest, TheAnalysisIsShownAsTablesAndParForEveryBoard) {
    const std::int32_t event = addEvent(3);
    ASSERT_TRUE(PrepareEvent(*context, event).ok());
    ASSERT_TRUE(analyseEvent(*context, nullptr, event));
    QString shown;
    const QString file = QString::fromStdString((folder / "shown.txt").string());
    QTimer timer;
    // Saves the preview's pages as text before closing it, so what the operator would see can be
    // searched.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* preview = qobject_cast<ui::PrintPreview*>(QApplication::activeModalWidget())) {
            EXPECT_EQ(preview->saveAs(file, true), "");
            QFile saved(file);
            if (saved.open(QIODevice::ReadOnly))
                shown = QString::fromUtf8(saved.readAll());
            preview->close();
        }
    });
    timer.start(20);
    showAnalysis(*context, nullptr, event);
    timer.stop();
    const auto results = DoubleDummyAnalyser::storedResults(*context->store().value(), event);
    ASSERT_EQ(results.size(), 3u);
    // One "Par" per board, and each board's readable par contracts must appear in the text.
    EXPECT_EQ(shown.count(QStringLiteral("Par")), 3) << shown.toStdString();
    for (const auto& [board, result] : results)
        EXPECT_TRUE(shown.contains(QString::fromStdString(result.par.readableContracts())))
            << board;
}

// Set As Default must copy the highlighted stock into the settings record and leave the rest of
// the record alone.
TEST_F(ReportActionsTest, BrowseLabelsSetsTheHighlightedStockAsDefault) {
    Store& store = *context->store().value();
    LabelLayout small;
    small.labelType = "3x7";
    // Decimal(7000, 2) reads as 70.00, which is why the default label width is later checked as
    // 70.
    small.pageWidth = Decimal(21000, 2);
    small.pageHeight = Decimal(28000, 2);
    small.labelWidth = Decimal(7000, 2);
    small.labelHeight = Decimal(4000, 2);
    small.fontSize = 0;
    ASSERT_TRUE(store.labels().insert(small).ok());
    QWidget* opened = openBrowseLabels(*context, nullptr);
    auto* browse = qobject_cast<BrowseLabelsWindow*>(opened);
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->objectName(), "BrowseLabels");
    // The list shows every stored stock, and the new one lands in the last row, which is the row
    // selected and checked below.
    ASSERT_EQ(browse->list()->rowCount(), static_cast<int>(store.labels().count()));
    const int row = static_cast<int>(store.labels().count()) - 1;
    browse->list()->selectRow(row);
    EXPECT_EQ(browse->list()->item(row, 0)->text(), "3x7");
    screenshot(browse, "BrowseLabels");
    {
        UpdateLabelsDialog form(store, UpdateLabelsDialog::Action::Change, small, nullptr);
        screenshot(&form, "UpdateLabels");
    }
    buttonNamed(browse, "Set As Default")->click();
    Config config = store.config().fetch().value();
    EXPECT_EQ(config.labelWidth.toDouble(), 70);
    EXPECT_EQ(config.labelFont, 0);
    EXPECT_EQ(config.repHeader, "Kept heading");
    boxes.answer(2);  // "&No" to the delete
    buttonNamed(browse, "Delete")->click();
    // The delete was answered No, so the row count is unchanged.
    EXPECT_EQ(browse->list()->rowCount(), row + 1);
    browse->close();
}

TEST_F(ReportActionsTest, UpdateLabelsAddsAndChangesAStock) {
    Store& store = *context->store().value();
    const auto before = store.labels().count();
    // An Insert form says the record will be added; accepting it stores the entered layout as the
    // last stock.
    UpdateLabelsDialog add(store, UpdateLabelsDialog::Action::Insert, LabelLayout{}, nullptr);
    EXPECT_EQ(add.findChild<QLabel*>()->text(), "Record Will Be Added");
    LabelLayout entered;
    entered.labelType = "2x7 small";
    entered.pageWidth = Decimal(20000, 2);
    entered.pageHeight = Decimal(28700, 2);
    entered.labelWidth = Decimal(9950, 2);
    entered.labelHeight = Decimal(3800, 2);
    entered.fontSize = 9;
    add.setLayout(entered);
    add.accept();
    EXPECT_EQ(add.result(), QDialog::Accepted);
    ASSERT_EQ(store.labels().count(), before + 1);
    LabelLayout stored = store.labels().all().back();
    EXPECT_EQ(stored.labelType, "2x7 small");
    EXPECT_EQ(stored.labelWidth.scaled(), 9950);
    EXPECT_EQ(stored.fontSize, 9);

    UpdateLabelsDialog change(store, UpdateLabelsDialog::Action::Change, stored, nullptr);
    change.descriptionField()->setText("2x7");
    change.accept();
    EXPECT_EQ(store.labels().fetch(stored.id)->labelType, "2x7");
    // Changing a stock leaves the one in force alone until it is set as default.
    EXPECT_EQ(store.config().fetch().value().labelWidth.scaled(), 0);

    // A View form shows the stock with its fields disabled.
    UpdateLabelsDialog view(store, UpdateLabelsDialog::Action::View, stored, nullptr);
    EXPECT_FALSE(view.descriptionField()->isEnabled());
}

// Two writers to one stock: the form's accept must not undo a change stored after the form was
// opened, and Set As Default must use the stock as stored rather than the list's copy.
TEST_F(ReportActionsTest, TheStockFormAndSetAsDefaultKeepAnotherWindowsChange) {
    Store& store = *context->store().value();
    LabelLayout read;
    read.labelType = "3x7";
    read.pageWidth = Decimal(21000, 2);
    read.pageHeight = Decimal(28000, 2);
    read.labelWidth = Decimal(7000, 2);
    read.labelHeight = Decimal(4000, 2);
    read.fontSize = 10;
    read = store.labels().insert(read).value();

    QWidget* opened = openBrowseLabels(*context, nullptr);
    auto* browse = qobject_cast<BrowseLabelsWindow*>(opened);
    ASSERT_NE(browse, nullptr);
    browse->list()->selectRow(browse->list()->rowCount() - 1);
    UpdateLabelsDialog form(store, UpdateLabelsDialog::Action::Change, read, nullptr);
    // Meanwhile another window makes the labels taller.
    LabelLayout taller = read;
    taller.labelHeight = Decimal(4200, 2);
    // The labels become 42.00 high in the store, while both the form and the list still hold
    // 40.00.
    ASSERT_TRUE(store.labels().update(read, taller).ok());
    form.descriptionField()->setText("3x7 tall");
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const LabelLayout stored = *store.labels().fetch(read.id);
    EXPECT_EQ(stored.labelType, "3x7 tall");
    EXPECT_EQ(stored.labelHeight.scaled(), 4200);

    // The list was read before both changes; the default takes the stock as stored.
    buttonNamed(browse, "Set As Default")->click();
    Config config = store.config().fetch().value();
    EXPECT_EQ(config.labelHeight.toDouble(), 42);
    EXPECT_EQ(config.repHeader, "Kept heading");
    browse->close();
}

}  // namespace
}  // namespace tarvo::reports
