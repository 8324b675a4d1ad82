#include "dealer/VirtualMachineThread.h"

namespace tarvo {

VirtualMachineThread::VirtualMachineThread(VirtualMachineOptions options)
    : host_(std::move(options)) {
    thread_ = std::thread([this] {
        host_.run([this](const std::string& line) {
            std::lock_guard lock(mutex_);
            log_.push_back(line);
        });
    });
}

VirtualMachineThread::~VirtualMachineThread() {
    finish();
}

void VirtualMachineThread::finish() {
    if (!thread_.joinable())
        return;
    host_.stop();
    thread_.join();
}

std::vector<std::string> VirtualMachineThread::log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

int VirtualMachineThread::countOf(const std::string& prefix) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& line : log_)
        if (line.rfind(prefix, 0) == 0)
            ++count;
    return count;
}

}  // namespace tarvo
