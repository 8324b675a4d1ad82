#include "dealer/SystemPortDirectory.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <tuple>

#include "data/IniFile.h"

namespace tarvo {

namespace {

constexpr int kMappedPorts = 4;
constexpr std::array<std::string_view, 3> kFamilies{"ttyUSB", "ttyACM", "ttyS"};

// Family rank and number of a device name, or nothing when it is no serial device.
std::optional<std::pair<std::size_t, long>> serialOrder(const std::string& name) {
    for (std::size_t rank = 0; rank < kFamilies.size(); ++rank) {
        std::string_view family = kFamilies[rank];
        if (name.size() <= family.size() || name.compare(0, family.size(), family) != 0)
            continue;
        std::string digits = name.substr(family.size());
        if (!std::all_of(digits.begin(), digits.end(),
                         [](unsigned char c) { return std::isdigit(c); }) ||
            digits.size() > 6) {
            return std::nullopt;
        }
        return std::make_pair(rank, std::stol(digits));
    }
    return std::nullopt;
}

}  // namespace

SystemPortDirectory::SystemPortDirectory(const std::filesystem::path& userIni,
                                         const std::filesystem::path& deviceFolder)
    : found_(serialDevices(deviceFolder)) {
    IniFile ini = IniFile::load(userIni);
    for (int number = 1; number <= kMappedPorts; ++number) {
        auto path = ini.value(kSection, "Com" + std::to_string(number));
        if (path && !path->empty())
            fromIni_[number] = *path;
    }
}

std::optional<std::string> SystemPortDirectory::devicePath(int number) const {
    if (auto it = assigned_.find(number); it != assigned_.end())
        return it->second;
    if (auto it = fromIni_.find(number); it != fromIni_.end())
        return it->second;
    if (number >= 1 && number <= kMappedPorts &&
        static_cast<std::size_t>(number) <= found_.size()) {
        return found_[static_cast<std::size_t>(number - 1)];
    }
    return std::nullopt;
}

std::vector<std::string> SystemPortDirectory::serialDevices(
    const std::filesystem::path& deviceFolder) {
    std::vector<std::tuple<std::size_t, long, std::string>> devices;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(deviceFolder, error)) {
        std::string name = entry.path().filename().string();
        if (auto order = serialOrder(name)) {
            devices.emplace_back(order->first, order->second, entry.path().string());
        }
    }
    std::sort(devices.begin(), devices.end());
    std::vector<std::string> paths;
    for (auto& device : devices)
        paths.push_back(std::get<2>(device));
    return paths;
}

}  // namespace tarvo
