#pragma once

#include <filesystem>
#include <optional>

#include "dealer/MonitorReport.h"

namespace tarvo {

// The monitor's end of the channel: a datagram socket bound at the channel's path.
class MonitorListener {
  public:
    // Throws std::runtime_error when the socket cannot be bound.
    explicit MonitorListener(std::filesystem::path socketPath);
    ~MonitorListener();
    MonitorListener(const MonitorListener&) = delete;
    MonitorListener& operator=(const MonitorListener&) = delete;

    // Waits for the next report; nothing when a datagram is no report or the wait failed.
    std::optional<MonitorReport> receive();
    int descriptor() const { return fd_; }

  private:
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace tarvo
