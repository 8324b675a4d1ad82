#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "dealer/PortDirectory.h"

namespace tarvo {

// Ports as the user's INI names them ("Com1" = a path in section "Ports"); a port not named
// there is the next of the serial devices found, USB adapters first: /dev/ttyUSB*, then
// /dev/ttyACM*, then /dev/ttyS*.
class SystemPortDirectory : public PortDirectory {
  public:
    static constexpr const char* kSection = "Ports";

    // Reads the INI and looks for the devices in `deviceFolder`.
    SystemPortDirectory(const std::filesystem::path& userIni,
                        const std::filesystem::path& deviceFolder = "/dev");

    std::optional<std::string> devicePath(int number) const override;
    // Names a device for one port, ahead of the INI.
    void assign(int number, std::string path) { assigned_[number] = std::move(path); }

    // The serial devices of `deviceFolder` in the order ports take them.
    static std::vector<std::string> serialDevices(const std::filesystem::path& deviceFolder);

  private:
    std::map<int, std::string> assigned_;
    std::map<int, std::string> fromIni_;
    std::vector<std::string> found_;
};

}  // namespace tarvo
