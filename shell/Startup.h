#pragma once

#include <span>
#include <string>
#include <vector>

#include "data/DataFile.h"
#include "data/Result.h"

namespace tarvo {

class AppContext;

// What the start-up did, for the window or the command line to tell.
struct StartupReport {
    bool upgraded = false;               // the files were freshened for a new version
    std::vector<DataFile> damagedFiles;  // recorded as "BadFile"
    std::vector<std::string> warnings;   // failures that did not stop the start-up
};

// The start-up steps that touch data: open and register the data files, record a damaged one,
// upgrade the files once when the stored program version differs (or on "/upgrade"), and fill
// the default label layout and categories into empty files.
class Startup {
  public:
    static constexpr const char* kVersion = "Version 2.40";
    static constexpr const char* kApplicationSection = "Tarvo";

    explicit Startup(AppContext& context) : context_(context) {}

    Result<StartupReport> run();

    // The "BadFile" entry of the file-upgrade service; empty when none is recorded.
    std::string badFile() const;
    Status clearBadFile() const;

  private:
    AppContext& context_;

    // Freshens the files; a step that fails is reported as an "Upgrade Failed" error.
    Status upgradeFiles(StartupReport& report, std::span<const DataFile> files);
    Status upgradeOlderLayouts(StartupReport& report);
    void insertDefaults(StartupReport& report);
    void readPreferences();
};

}  // namespace tarvo
