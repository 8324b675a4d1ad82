#include "reports/windows/AnalyseEventWindow.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>

#include "data/Store.h"
#include "hands/DoubleDummyAnalyser.h"
#include "shell/AppContext.h"
#include "ui/MessageBox.h"
#include "ui/ProgressWindow.h"

namespace tarvo::reports {

namespace {
constexpr const char* kTitle = "Analysis";

std::string failureText(const std::vector<BoardFailure>& failures) {
    std::string text = "These boards could not be analysed:";
    for (const BoardFailure& failure : failures)
        text += "|Board " + std::to_string(failure.board) + ": " + failure.reason;
    return text;
}
}  // namespace

bool analyseEvent(AppContext& context, QWidget* parent, std::int32_t event, int first,
                  int last) {
    std::optional<Result<AnalysisOutcome>> outcome;
    std::atomic<bool> cancel{false};
    ui::ProgressWindow progress(parent, QStringLiteral("Analysing the boards..."));
    QObject::connect(&progress, &ui::ProgressWindow::cancelRequested, [&cancel] { cancel = true; });
    QPointer<ui::ProgressWindow> shown(&progress);
    const std::filesystem::path folder = context.paths().dataFolder;

    std::unique_ptr<QThread> worker(QThread::create([&] {
        // Its own connection: the GUI thread's store stays free.
        auto store = Store::open(folder);
        if (!store) {
            outcome = store.error();
            return;
        }
        DdsSolver solver;
        outcome =
            DoubleDummyAnalyser(*store.value(), solver).analyse(event, [&](int done, int total) {
                const int percent = total > 0 ? done * 100 / total : 100;
                QMetaObject::invokeMethod(
                    shown,
                    [shown, percent] {
                        if (shown)
                            shown->setProgress(percent);
                    },
                    Qt::QueuedConnection);
                return !cancel.load();
            }, first, last);
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    progress.show();
    worker->start();
    loop.exec();
    worker->wait();
    progress.hide();

    if (!outcome || !outcome->ok()) {
        ui::MessageBox::show(parent, kTitle,
                             outcome ? outcome->error().text : "The analysis did not run.",
                             ui::Message::Icon::Warning);
        return false;
    }
    const AnalysisOutcome& done = outcome->value();
    if (done.cancelled) {
        ui::MessageBox::show(parent, kTitle, "The analysis was cancelled; the boards solved so far are kept.",
                             ui::Message::Icon::Information);
        return false;
    }
    if (!done.failures.empty()) {
        ui::MessageBox::show(parent, kTitle, failureText(done.failures),
                             ui::Message::Icon::Warning);
        return false;
    }
    return true;
}

}  // namespace tarvo::reports
