#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "data/Config.h"

namespace tarvo {

// What the dealing conversation takes from the Config record and the program's settings.
struct DealingSettings {
    int serialPort = 0;  // CON:SERIAL_PORT, 1..4
    bool barCoded = true;
    bool autoForward = false;
    bool smartSuitDisplay = false;
    std::chrono::milliseconds readyWait{3000};
    // A machine silent this long in the middle of a board has stopped.
    std::chrono::milliseconds silenceLimit{std::chrono::minutes(2)};

    // From the Config record and the user's INI ("Dealing", "SilenceSeconds"); an unreadable
    // silence limit keeps the default and says so in `warning`.
    static DealingSettings fromConfig(const Config& config, const std::filesystem::path& userIni,
                                      std::string* warning = nullptr);
};

}  // namespace tarvo
