#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QObject>

#include "data/FileMaintenance.h"

namespace tarvo {

// One action of the file manager over its chosen files, on a worker thread with its own
// connections to the files. What happens is told on the GUI thread through the callbacks;
// a failure waits on the worker until its box has been answered, then the run goes on with
// the next file.
class MaintenanceRun : public QObject {
    Q_OBJECT
  public:
    struct Target {
        int row;
        DataFile file;
    };
    struct Callbacks {
        std::function<void(int row, int filesLeft)> fileStarted;
        std::function<void(const std::string& action, int percent)> progress;
        std::function<void(int row, const FileReport& report)> fileDone;
        std::function<void(int row, const FileError& error)> fileFailed;
        std::function<void(bool cancelled)> finished;
    };

    MaintenanceRun(std::filesystem::path folder, MaintenanceAction action,
                   std::vector<Target> targets, Callbacks callbacks, QObject* parent = nullptr);
    ~MaintenanceRun() override;  // cancels and waits for the worker

    void start();
    void cancel() { shared_->cancelled = true; }
    bool running() const { return running_; }

  private:
    struct Shared {
        std::atomic<bool> cancelled{false};
        std::atomic<bool> abandoned{false};
    };
    void work(std::shared_ptr<Shared> shared);
    // Runs `call` on the GUI thread; with `wait`, until it has returned (or the run is
    // abandoned).
    void onGui(std::function<void()> call, bool wait, Shared& shared);

    std::filesystem::path folder_;
    MaintenanceAction action_;
    std::vector<Target> targets_;
    Callbacks callbacks_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::thread worker_;
    bool running_ = false;
};

}  // namespace tarvo
