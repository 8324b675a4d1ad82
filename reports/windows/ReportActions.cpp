#include "reports/windows/ReportActions.h"

#include <QCoreApplication>
#include <QPointer>
#include <memory>

#include "data/DayNumber.h"
#include "data/Store.h"
#include "hands/DoubleDummyAnalyser.h"
#include "hands/HandStatistics.h"
#include "reports/HandRecordReport.h"
#include "reports/LabelReport.h"
#include "reports/StatsReport.h"
#include "reports/TravellerReport.h"
#include "reports/windows/AnalyseEventWindow.h"
#include "reports/windows/AskHandsDialog.h"
#include "reports/windows/AskSectionDialog.h"
#include "reports/windows/BrowseLabelsWindow.h"
#include "reports/windows/DocumentPages.h"
#include "reports/windows/SaveWebPage.h"
#include "shell/AppContext.h"
#include "shell/Preferences.h"
#include "shell/PrepareEvent.h"
#include "shell/windows/EventActions.h"
#include "ui/MessageBox.h"
#include "ui/PrintPreview.h"
#include "ui/ProgressWindow.h"

namespace tarvo::reports {

namespace {

void showError(QWidget* parent, const FileError& error) {
    ui::MessageBox::show(parent, error.title, error.text, ui::Message::Icon::Warning);
}

// The store for one report run, released at its end.
class StoreUse {
  public:
    StoreUse(AppContext& context, QWidget* parent) : context_(context) {
        auto opened = context_.openStore();
        if (opened)
            store_ = opened.value();
        else
            showError(parent, opened.error());
    }
    ~StoreUse() {
        if (store_)
            context_.releaseStore();
    }
    StoreUse(const StoreUse&) = delete;
    StoreUse& operator=(const StoreUse&) = delete;
    Store* store() const { return store_; }

  private:
    AppContext& context_;
    Store* store_ = nullptr;
};

std::optional<ReportInputs> inputsFor(AppContext& context, Store& store, QWidget* parent,
                                      std::int32_t event) {
    if (context.currentEvent != event) {
        auto prepared = PrepareEvent(context, event);
        if (!prepared) {
            showError(parent, prepared.error());
            return std::nullopt;
        }
    }
    auto loaded = ReportInputs::load(store, context, event);
    if (!loaded) {
        showError(parent, loaded.error());
        return std::nullopt;
    }
    return std::move(loaded).value();
}

// Makes the pages with the progress window up, stepping the event loop between records.
ReportDocument withProgress(QWidget* parent,
                            const std::function<ReportDocument(const ReportProgress&)>& make) {
    ui::ProgressWindow progress(parent, QStringLiteral("Making the pages"));
    progress.show();
    ReportDocument document = make([&progress](int percent) {
        progress.setProgress(percent);
        QCoreApplication::processEvents();
        return !progress.cancelled();
    });
    progress.close();
    return document;
}

// The preview of the pages, or the notice that there are none. `addButtons` gives the preview
// the report's own buttons.
void present(const AppPaths& paths, QWidget* parent, ReportDocument document,
             const std::function<void(ui::PrintPreview&)>& addButtons = {}) {
    if (document.cancelled)
        return;
    if (document.empty()) {
        ui::MessageBox::show(parent, "No Records", "There are no records available to process.",
                             ui::Message::Icon::Information);
        return;
    }
    // On the heap and watched: the window under it may go while the preview runs its loop.
    QPointer<ui::PrintPreview> preview =
        new ui::PrintPreview(std::make_shared<DocumentPages>(std::move(document)), parent);
    if (addButtons)
        addButtons(*preview);
    const PrinterSetting stored = Preferences(paths).printer();
    preview->setPrinterChoice(
        {QString::fromStdString(stored.printer), QString::fromStdString(stored.paper)});
    QObject::connect(preview, &ui::PrintPreview::printerChosen, preview,
                     [&paths, shown = preview.data()](const ui::PrinterChoice& chosen) {
                         auto written = Preferences(paths).setPrinter(
                             {chosen.printer.toStdString(), chosen.paper.toStdString()});
                         if (!written)
                             ui::MessageBox::show(shown, "Print Setup", written.error().text,
                                                  ui::Message::Icon::Warning);
                     });
    preview->exec();
    delete preview.data();
}

// The range to print; with `style`, the hand-record style too (it may be changed there).
std::optional<BoardRange> askHands(AppContext& context, QWidget* parent,
                                   const ReportInputs& inputs, std::string* style = nullptr) {
    // On the heap and watched: the window under the prompt may go while it runs its loop, and
    // the prompt with it; then nothing is printed.
    QPointer<AskHandsDialog> prompt =
        new AskHandsDialog(BoardRange(inputs.event.boards, inputs.highestBoard()), parent,
                           style ? QString::fromStdString(*style) : QString());
    prompt->exec();
    if (!prompt)
        return std::nullopt;
    const BoardRange range = prompt->range();
    context.startHand = range.start();
    context.endHand = range.end();
    if (style)
        *style = prompt->style().toStdString();
    delete prompt.data();
    return range;
}

// Opens the store and reads the event's inputs for one report, then lets `report` make it;
// a store that will not open or inputs that do not read end the report with their notice.
void runReport(AppContext& context, QWidget* parent, std::int32_t event,
               const std::function<void(Store&, ReportInputs&)>& report) {
    StoreUse use(context, parent);
    if (!use.store())
        return;
    auto inputs = inputsFor(context, *use.store(), parent, event);
    if (!inputs)
        return;
    report(*use.store(), *inputs);
}

}  // namespace

void printHandRecords(AppContext& context, QWidget* parent, std::int32_t event) {
    runReport(context, parent, event, [&](Store& store, ReportInputs& inputs) {
        std::string letter = inputs.config.handRecordStyle();
        if (!HandRecordStyles::find(letter))
            return;
        const auto range = askHands(context, parent, inputs, &letter);
        if (!range)
            return;
        const HandRecordStyle* style = HandRecordStyles::find(letter);
        if (!style)
            return;
        // Style E prints each board's analysis: the boards to print without one are solved
        // first.
        if (style->letter == "E" &&
            DoubleDummyAnalyser::missingCount(store, event, range->start(), range->end()) > 0) {
            analyseEvent(context, parent, event, range->start(), range->end());
            inputs.analysis = DoubleDummyAnalyser::storedResults(store, event);
        }
        present(context.paths(), parent,
                withProgress(parent,
                             [&](const ReportProgress& progress) {
                                 return HandRecordReport::build(*style, inputs, range->start(),
                                                                range->end(), progress);
                             }),
                [&](ui::PrintPreview& preview) {
                    addSaveAsWebPage(preview, inputs, range->start(), range->end());
                });
    });
}

void showAnalysis(AppContext& context, QWidget* parent, std::int32_t event) {
    runReport(context, parent, event, [&](Store& store, ReportInputs& inputs) {
        const HandRecordStyle* style = HandRecordStyles::find("E");
        if (!style)
            return;
        inputs.analysis = DoubleDummyAnalyser::storedResults(store, event);
        const BoardRange all(inputs.event.boards, inputs.highestBoard());
        present(context.paths(), parent, withProgress(parent, [&](const ReportProgress& progress) {
                    return HandRecordReport::build(*style, inputs, all.start(), all.end(),
                                                   progress);
                }));
    });
}

void printTravellers(AppContext& context, QWidget* parent, std::int32_t event) {
    runReport(context, parent, event, [&](Store&, ReportInputs& inputs) {
        const TravellerStyle* style = TravellerStyles::find(inputs.config.travellerStyle());
        if (!style)
            return;
        QPointer<AskSectionDialog> prompt = new AskSectionDialog(context.mySection, parent);
        prompt->exec();
        if (!prompt)
            return;
        context.mySection = prompt->section();
        context.travelSection = prompt->heading();
        delete prompt.data();
        present(context.paths(), parent, withProgress(parent, [&](const ReportProgress& progress) {
                    return TravellerReport::build(*style, inputs, context.travelSection, progress);
                }));
    });
}

void printStatistics(AppContext& context, QWidget* parent, std::int32_t event) {
    runReport(context, parent, event, [&](Store& store, ReportInputs& inputs) {
        if (auto computed = ComputeStatistics(store, event); !computed) {
            showError(parent, computed.error());
            return;
        }
        const auto stats = store.stats().fetch();
        if (!stats) {
            present(context.paths(), parent, {});
            return;
        }
        present(context.paths(), parent,
                StatsReport::build(*stats, inputs.event, context.merixDetails, DayNumber::today()));
    });
}

void printLabels(AppContext& context, QWidget* parent, std::int32_t event) {
    runReport(context, parent, event, [&](Store& store, ReportInputs& inputs) {
        const auto range = askHands(context, parent, inputs);
        if (!range)
            return;
        auto config = LabelDefaults::ensureChosen(store);
        if (!config) {
            showError(parent, config.error());
            return;
        }
        const LabelStock stock = LabelStock::fromConfig(config.value());
        if (const QString refusal = stock.refusal(); !refusal.isEmpty()) {
            ui::MessageBox::show(parent, "Labels", refusal.toStdString(),
                                 ui::Message::Icon::Warning);
            return;
        }
        present(context.paths(), parent, withProgress(parent, [&](const ReportProgress& progress) {
                    return LabelReport::build(stock, inputs, range->start(), range->end(),
                                              progress);
                }));
    });
}

QWidget* openBrowseLabels(AppContext& context, QWidget* parent) {
    auto* window = new BrowseLabelsWindow(context, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

void installReportActions(AppContext& context, EventActions& actions) {
    actions.handRecord = [&context](QWidget* parent, std::int32_t event) {
        printHandRecords(context, parent, event);
    };
    actions.travellers = [&context](QWidget* parent, std::int32_t event) {
        printTravellers(context, parent, event);
    };
    actions.statistics = [&context](QWidget* parent, std::int32_t event) {
        printStatistics(context, parent, event);
    };
    actions.labels = [&context](QWidget* parent, std::int32_t event) {
        printLabels(context, parent, event);
    };
}

}  // namespace tarvo::reports
