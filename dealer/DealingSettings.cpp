#include "dealer/DealingSettings.h"

#include "data/IniFile.h"

namespace tarvo {

DealingSettings DealingSettings::fromConfig(const Config& config,
                                            const std::filesystem::path& userIni,
                                            std::string* warning) {
    DealingSettings settings;
    settings.serialPort = config.serialPort;
    settings.barCoded = config.barCoded();
    settings.autoForward = config.autoForward == 1;
    settings.smartSuitDisplay = config.smartSuitDisplay == 1;
    std::string silence = IniFile::read(userIni, "Dealing", "SilenceSeconds");
    if (silence.empty())
        return settings;
    bool digits =
        silence.size() <= 6 && silence.find_first_not_of("0123456789") == std::string::npos;
    if (digits && std::stoi(silence) > 0) {
        settings.silenceLimit = std::chrono::seconds(std::stoi(silence));
    } else if (warning) {
        *warning =
            "SilenceSeconds \"" + silence +
            "\" in the settings is not a number of seconds; using " +
            std::to_string(
                std::chrono::duration_cast<std::chrono::seconds>(settings.silenceLimit).count()) +
            ".";
    }
    return settings;
}

}  // namespace tarvo
