#include "shell/Preferences.h"

#include "data/IniFile.h"
#include "shell/AppContext.h"

namespace tarvo {

namespace {

constexpr std::size_t kTransferFolderWidth = 63;

int toInt(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

std::string trimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

}  // namespace

std::string Preferences::storedVersion() const {
    return IniFile::read(paths_.workingIni(), "General", "Version");
}

Status Preferences::setStoredVersion(const std::string& version) const {
    return IniFile::write(paths_.workingIni(), "General", "Version", version);
}

bool Preferences::enterTabAtStart() const {
    return !trimmedRight(IniFile::read(paths_.workingIni(), "Preferences", "EnterTab")).empty();
}

bool Preferences::enterTab() const {
    return !trimmedRight(IniFile::read(paths_.userIni(), "Preferences", "EnterTab")).empty();
}

Status Preferences::setEnterTab(bool on) const {
    return IniFile::write(paths_.userIni(), "Preferences", "EnterTab", on ? "1" : "");
}

std::string Preferences::transferFolder() const {
    return IniFile::read(paths_.userIni(), "Preferences", "Tfile").substr(0, kTransferFolderWidth);
}

Status Preferences::setTransferFolder(const std::string& folder) const {
    if (folder.size() > kTransferFolderWidth)
        return FileError::invalidValue("The transfer folder can hold at most 63 characters.");
    return IniFile::write(paths_.userIni(), "Preferences", "Tfile", folder);
}

PrinterSetting Preferences::printer() const {
    IniFile ini = IniFile::load(paths_.userIni());
    return {ini.value("Printer", "Name", ""), ini.value("Printer", "Paper", "")};
}

Status Preferences::setPrinter(const PrinterSetting& setting) const {
    if (auto written = IniFile::write(paths_.userIni(), "Printer", "Name", setting.printer);
        !written)
        return written;
    return IniFile::write(paths_.userIni(), "Printer", "Paper", setting.paper);
}

Preferences::CategoryFilter Preferences::categoryFilter() const {
    IniFile ini = IniFile::load(paths_.workingIni());
    return {toInt(ini.value("Defaults", "CategoryDefaults", "0")),
            ini.value("Defaults", "CatDescript", "")};
}

Status Preferences::setCategoryFilter(const CategoryFilter& filter) const {
    IniFile ini = IniFile::load(paths_.workingIni());
    ini.setValue("Defaults", "CategoryDefaults", std::to_string(filter.category));
    ini.setValue("Defaults", "CatDescript", trimmedRight(filter.description));
    return ini.save();
}

WindowPlacement Preferences::placement(const std::string& window) const {
    IniFile ini = IniFile::load(paths_.placementIni());
    WindowPlacement p;
    p.maximize = toInt(ini.value(window, "Maximize", "0")) != 0;
    p.x = toInt(ini.value(window, "XPos", "0"));
    p.y = toInt(ini.value(window, "YPos", "0"));
    p.width = toInt(ini.value(window, "Width", "0"));
    p.height = toInt(ini.value(window, "Height", "0"));
    return p;
}

Status Preferences::setPlacement(const std::string& window, const WindowPlacement& p) const {
    IniFile ini = IniFile::load(paths_.placementIni());
    ini.setValue(window, "Maximize", p.maximize ? "1" : "0");
    ini.setValue(window, "XPos", std::to_string(p.x));
    ini.setValue(window, "YPos", std::to_string(p.y));
    ini.setValue(window, "Height", std::to_string(p.height));
    ini.setValue(window, "Width", std::to_string(p.width));
    return ini.save();
}

Status Preferences::clearCalendarStyles(const std::string& kalendoPath) const {
    std::filesystem::path folder = trimmedRight(kalendoPath);
    if (folder.empty())
        folder = paths_.dataFolder;
    IniFile ini = IniFile::load(folder / "KALENDO.INI");
    for (int style = 1; style <= 10; ++style)
        ini.setValue("Options", "CAL" + std::to_string(style), "");
    return ini.save();
}

}  // namespace tarvo
