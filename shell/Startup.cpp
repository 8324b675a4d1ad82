#include "shell/Startup.h"

#include "data/Database.h"
#include "data/FileMaintenance.h"
#include "data/IniFile.h"
#include "data/LayoutVersion.h"
#include "data/StoreException.h"
#include "shell/AppContext.h"
#include "shell/DefaultRecords.h"
#include "shell/Preferences.h"

namespace tarvo {

namespace {

// G:MERIXDETAILS: the hand-record reports print it at their foot; at most 50 characters.
constexpr const char* kCredit = "Dealt by Tarvo: random deals, dealt as stored.";

}  // namespace

std::string Startup::badFile() const {
    return IniFile::read(context_.paths().workingIni(), kApplicationSection, "BadFile");
}

Status Startup::clearBadFile() const {
    return IniFile::write(context_.paths().workingIni(), kApplicationSection, "BadFile", "");
}

Result<StartupReport> Startup::run() {
    StartupReport report;
    context_.merixDetails = kCredit;
    readPreferences();

    auto store = context_.store();
    if (!store)
        return store.error();
    report.damagedFiles = store.value()->damagedFiles();
    if (!report.damagedFiles.empty()) {
        std::string label(dataFileInfo(report.damagedFiles.front()).label);
        if (auto written = IniFile::write(context_.paths().workingIni(), kApplicationSection,
                                          "BadFile", label);
            !written)
            report.warnings.push_back(written.error().text);
        // A damaged file must be fixed before anything else touches it.
        return report;
    }

    Preferences preferences(context_.paths());
    if (context_.upgradeRequested || preferences.storedVersion() != kVersion) {
        // The version is written only once every file is upgraded, so that a failed step is
        // tried again at the next start.
        if (auto upgraded = upgradeFiles(report, kAllDataFiles); !upgraded)
            return upgraded.error();
        if (auto saved = preferences.setStoredVersion(kVersion); !saved)
            report.warnings.push_back(saved.error().text);
    } else if (auto upgraded = upgradeOlderLayouts(report); !upgraded) {
        return upgraded.error();
    }
    insertDefaults(report);
    return report;
}

void Startup::readPreferences() {
    Preferences preferences(context_.paths());
    context_.enterTab = preferences.enterTab();
    context_.defaultFileLocation = preferences.transferFolder();
}

Status Startup::upgradeFiles(StartupReport& report, std::span<const DataFile> files) {
    context_.closeStore();
    FileMaintenance maintenance(context_.paths().dataFolder);
    std::string failures;
    for (DataFile file : files) {
        if (auto result = maintenance.freshen(file); !result)
            failures += "|" + std::string(dataFileInfo(file).label) + ": " + result.error().title +
                        ": " + result.error().text;
    }
    report.upgraded = true;
    auto reopened = context_.store();
    if (!reopened)
        return reopened.error();
    if (!failures.empty())
        return FileError{FileErrorKind::Storage, "Upgrade Failed",
                         "The data files could not all be brought to the layout of " +
                             std::string(kVersion) +
                             "; the upgrade is tried again at the next start." + failures};
    return success();
}

Status Startup::upgradeOlderLayouts(StartupReport& report) {
    std::vector<DataFile> older;
    for (DataFile file : kAllDataFiles) {
        int stored = storedLayoutVersion(context_.paths().dataFolder / diskName(file));
        if (stored != 0 && stored < dataFileInfo(file).layoutVersion)
            older.push_back(file);
    }
    if (older.empty())
        return success();
    return upgradeFiles(report, older);
}

void Startup::insertDefaults(StartupReport& report) {
    auto store = context_.store();
    if (!store) {
        report.warnings.push_back(store.error().text);
        return;
    }
    Store& s = *store.value();
    if (s.labels().count() == 0) {
        if (auto added = s.labels().insert(DefaultRecords::labelLayout()); !added)
            report.warnings.push_back(added.error().text);
    }
    if (s.categories().count() == 0) {
        for (const Category& category : DefaultRecords::categories()) {
            if (auto added = s.categories().insert(category); !added)
                report.warnings.push_back(added.error().text);
        }
    }
}

}  // namespace tarvo
