#include "shell/windows/MaintenanceRun.h"

#include <chrono>
#include <future>

namespace tarvo {

MaintenanceRun::MaintenanceRun(std::filesystem::path folder, MaintenanceAction action,
                               std::vector<Target> targets, Callbacks callbacks, QObject* parent)
    : QObject(parent),
      folder_(std::move(folder)),
      action_(action),
      targets_(std::move(targets)),
      callbacks_(std::move(callbacks)) {}

MaintenanceRun::~MaintenanceRun() {
    shared_->cancelled = true;
    shared_->abandoned = true;
    if (worker_.joinable())
        worker_.join();
}

void MaintenanceRun::start() {
    if (running_ || worker_.joinable())
        return;
    running_ = true;
    worker_ = std::thread(&MaintenanceRun::work, this, shared_);
}

void MaintenanceRun::onGui(std::function<void()> call, bool wait, Shared& shared) {
    if (!wait) {
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    QMetaObject::invokeMethod(
        this,
        [call = std::move(call), done] {
            call();
            done->set_value();
        },
        Qt::QueuedConnection);
    while (future.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        if (shared.abandoned)
            return;
}

void MaintenanceRun::work(std::shared_ptr<Shared> shared) {
    std::string lastAction;
    int lastPercent = -1;
    FileMaintenance maintenance(folder_, [&](const std::string& action, int percent) {
        if (action != lastAction || percent != lastPercent) {
            lastAction = action;
            lastPercent = percent;
            if (callbacks_.progress)
                onGui([this, action, percent] { callbacks_.progress(action, percent); }, false,
                      *shared);
        }
        return !shared->cancelled;
    });
    int left = static_cast<int>(targets_.size());
    for (const Target& target : targets_) {
        if (shared->cancelled)
            break;
        if (callbacks_.fileStarted)
            onGui([this, row = target.row, left] { callbacks_.fileStarted(row, left); }, false,
                  *shared);
        lastPercent = -1;
        auto result = maintenance.run(action_, target.file);
        --left;
        if (result) {
            if (callbacks_.fileDone)
                onGui([this, row = target.row,
                       report = result.value()] { callbacks_.fileDone(row, report); },
                      false, *shared);
        } else if (callbacks_.fileFailed) {
            onGui([this, row = target.row,
                   error = result.error()] { callbacks_.fileFailed(row, error); },
                  true, *shared);
        }
    }
    const bool cancelled = shared->cancelled;
    onGui(
        [this, cancelled] {
            running_ = false;
            if (worker_.joinable())
                worker_.join();
            if (callbacks_.finished)
                callbacks_.finished(cancelled);
        },
        false, *shared);
}

}  // namespace tarvo
