#pragma once

#include <atomic>
#include <filesystem>
#include <optional>

#include <QObject>
#include <QString>

#include "data/Result.h"
#include "hands/HandImporter.h"

class QThread;

namespace tarvo {

// Runs one import of a deal file on a thread of its own, with its own connection to the data
// files, so the windows stay live. Reports progress and the outcome back on the thread that
// started it; can be cancelled until the boards are stored.
class ImportWorker : public QObject {
    Q_OBJECT
  public:
    ImportWorker(std::filesystem::path dataFolder, std::filesystem::path file,
                 std::int32_t importDate, QObject* parent);
    ~ImportWorker() override;

    void start();
    void cancel() { cancelled_ = true; }
    // Lets a set through that repeats boards of an earlier one (the director confirmed it).
    void allowRepeats() { allowRepeat_ = true; }
    bool running() const;
    // Waits for the thread to end (for tests and for closing).
    void wait();

  signals:
    void advised(const QString& line);
    void progressed(int board, int total);
    // The outcome: the new event, or the error that stopped the import (nothing stored).
    void finished(const tarvo::Result<tarvo::ImportOutcome>& outcome);

  private:
    Result<ImportOutcome> work();

    std::filesystem::path dataFolder_;
    std::filesystem::path file_;
    std::int32_t importDate_;
    std::atomic<bool> cancelled_{false};
    bool allowRepeat_ = false;
    QThread* thread_ = nullptr;
};

}  // namespace tarvo
