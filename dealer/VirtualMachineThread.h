#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dealer/VirtualMachineHost.h"

namespace tarvo {

// A virtual machine served on a thread of its own for as long as the object lives: a program
// opens devicePath() as its serial port and deals against it with no hardware. What the machine
// logs ("board 3 finished", "deal 2 is board 2 as stored", "MISMATCH: ...") is kept.
class VirtualMachineThread {
  public:
    // Throws std::runtime_error when no pseudo-terminal can be had.
    explicit VirtualMachineThread(VirtualMachineOptions options);
    ~VirtualMachineThread();
    VirtualMachineThread(const VirtualMachineThread&) = delete;
    VirtualMachineThread& operator=(const VirtualMachineThread&) = delete;

    const std::string& devicePath() const { return host_.devicePath(); }
    // Stops the machine and waits for its thread.
    void finish();

    std::vector<std::string> log() const;
    // Log lines that start with `prefix`.
    int countOf(const std::string& prefix) const;

  private:
    VirtualMachineHost host_;
    mutable std::mutex mutex_;
    std::vector<std::string> log_;
    std::thread thread_;
};

}  // namespace tarvo
