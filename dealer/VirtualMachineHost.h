#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "dealer/VirtualMachine.h"

namespace tarvo {

// Puts a virtual machine behind a pseudo-terminal: the program opens devicePath() as its
// serial port. run() serves it until stop() is called (from any thread) or a fault makes the
// machine vanish, which closes the pseudo-terminal as a pulled cable would.
class VirtualMachineHost {
  public:
    using Log = std::function<void(const std::string&)>;

    // Throws std::runtime_error when no pseudo-terminal can be had.
    explicit VirtualMachineHost(VirtualMachineOptions options);
    ~VirtualMachineHost();
    VirtualMachineHost(const VirtualMachineHost&) = delete;
    VirtualMachineHost& operator=(const VirtualMachineHost&) = delete;

    const std::string& devicePath() const { return devicePath_; }
    const VirtualMachine& machine() const { return machine_; }

    void run(const Log& log);
    void stop();

  private:
    void serve(const Log& log);
    void flush(VirtualMachine::Output& out, const Log& log);
    void closeTerminal();

    VirtualMachine machine_;
    int master_ = -1;
    int slave_ = -1;  // held open so that the line stays up between the program's sessions
    int stopFd_ = -1;
    std::string devicePath_;
};

}  // namespace tarvo
