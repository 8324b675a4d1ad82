#include "shell/windows/ImportWorker.h"

#include <QThread>

#include "data/Store.h"

namespace tarvo {

namespace {
struct Cancelled {};
}  // namespace

ImportWorker::ImportWorker(std::filesystem::path dataFolder, std::filesystem::path file,
                           std::int32_t importDate, QObject* parent)
    : QObject(parent),
      dataFolder_(std::move(dataFolder)),
      file_(std::move(file)),
      importDate_(importDate) {}

ImportWorker::~ImportWorker() {
    cancel();
    wait();
}

bool ImportWorker::running() const {
    return thread_ && thread_->isRunning();
}

void ImportWorker::wait() {
    if (thread_)
        thread_->wait();
}

void ImportWorker::start() {
    thread_ = QThread::create([this] {
        auto outcome = work();
        QMetaObject::invokeMethod(
            this, [this, outcome] { emit finished(outcome); }, Qt::QueuedConnection);
    });
    thread_->setParent(this);
    thread_->start();
}

Result<ImportOutcome> ImportWorker::work() {
    auto opened = Store::open(dataFolder_);
    if (!opened)
        return opened.error();
    Store& store = *opened.value();
    HandImporter importer(store, importDate_);
    importer.screenRepeats(allowRepeat_);
    importer.onAdvise([this](const std::string& line) {
        QMetaObject::invokeMethod(
            this, [this, text = QString::fromStdString(line)] { emit advised(text); },
            Qt::QueuedConnection);
    });
    int lastPercent = -1;
    importer.onProgress([this, &lastPercent](int board, int total) {
        if (cancelled_)
            throw Cancelled{};
        const int percent = total > 0 ? board * 100 / total : 100;
        if (percent == lastPercent && board != total)
            return;
        lastPercent = percent;
        QMetaObject::invokeMethod(
            this, [this, board, total] { emit progressed(board, total); }, Qt::QueuedConnection);
    });
    try {
        return importer.importFile(file_);
    } catch (const Cancelled&) {
        return FileError{FileErrorKind::Storage, "Import a .BRI File",
                         "The import was cancelled; nothing was stored."};
    }
}

}  // namespace tarvo
