#pragma once

#include <optional>
#include <string>

namespace tarvo {

// Which device a port name "ComN" stands for.
class PortDirectory {
  public:
    virtual ~PortDirectory() = default;
    // The device path for port `number`, or nothing when the port is unknown.
    virtual std::optional<std::string> devicePath(int number) const = 0;
};

}  // namespace tarvo
