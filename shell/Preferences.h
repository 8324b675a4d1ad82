#pragma once

#include <cstdint>
#include <string>

#include "data/Result.h"

namespace tarvo {

struct AppPaths;

// Window placement remembered in "tarvo.INI", one section per window.
struct WindowPlacement {
    bool maximize = false;
    int x = 0, y = 0, width = 0, height = 0;
};

// The printer every report uses, chosen in Print Setup: its name and paper, as the printing
// layer names them (empty: the system's default printer, each report's own paper).
struct PrinterSetting {
    std::string printer;
    std::string paper;
};

// The program's preferences outside the data files: ".\MERIXD.ini" in the data folder (version,
// event list filter), the user's "MerixD.ini" (transfer folder, Enter as Tab), "tarvo.INI"
// (window placement) and the calendar library's "KALENDO.INI".
class Preferences {
  public:
    explicit Preferences(const AppPaths& paths) : paths_(paths) {}

    std::string storedVersion() const;  // ".\MERIXD.ini" [General] Version
    Status setStoredVersion(const std::string& version) const;

    bool enterTabAtStart() const;  // ".\MERIXD.ini" [Preferences] EnterTab
    bool enterTab() const;         // "MerixD.ini" [Preferences] EnterTab
    Status setEnterTab(bool on) const;

    std::string transferFolder() const;  // "MerixD.ini" [Preferences] Tfile
    Status setTransferFolder(const std::string& folder) const;

    PrinterSetting printer() const;  // "MerixD.ini" [Printer] Name, Paper
    Status setPrinter(const PrinterSetting& setting) const;

    struct CategoryFilter {
        std::int32_t category = 0;
        std::string description;
    };
    CategoryFilter categoryFilter() const;  // ".\MerixD.ini" [Defaults]
    Status setCategoryFilter(const CategoryFilter& filter) const;

    WindowPlacement placement(const std::string& window) const;  // "tarvo.INI"
    Status setPlacement(const std::string& window, const WindowPlacement& placement) const;

    // Empties "CAL1" .. "CAL10" of [Options] in the calendar library's KALENDO.INI.
    Status clearCalendarStyles(const std::string& kalendoPath) const;

  private:
    const AppPaths& paths_;
};

}  // namespace tarvo
