#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "data/Store.h"

namespace tarvo {

// Where the program finds its files: the data folder (--data, else as DataFolder chooses) and
// the user's config folder for the bare-named INI files.
struct AppPaths {
    std::filesystem::path dataFolder;
    std::filesystem::path configFolder;

    // The default data folder (DataFolder::chooseDefault) and $XDG_CONFIG_HOME/tarvo (or
    // ~/.config/tarvo).
    static AppPaths standard();
    static AppPaths forDataFolder(const std::filesystem::path& dataFolder);

    std::filesystem::path workingIni() const;    // ".\MERIXD.ini"
    std::filesystem::path userIni() const;       // "MerixD.ini"
    std::filesystem::path placementIni() const;  // "tarvo.INI"
};

// The values the whole program shares: the open store, the current event and what
// PrepareEvent sets from it, and the preferences read at start-up.
class AppContext {
  public:
    explicit AppContext(AppPaths paths) : paths_(std::move(paths)) {}

    const AppPaths& paths() const { return paths_; }

    // The store, opened on first use; the error when it cannot be opened.
    Result<Store*> store();
    bool storeOpen() const { return store_ != nullptr; }
    void closeStore() {
        store_.reset();
        storeUsers_ = 0;
    }

    // Windows open the store with a count: it is closed (its files released for maintenance)
    // when the last user closes it.
    Result<Store*> openStore();
    void releaseStore();
    int storeUsers() const { return storeUsers_; }

    // Set by PrepareEvent.
    std::int32_t currentEvent = 0;
    std::int32_t lastBoard = 0;  // EVE:BOARDS
    std::string eventName;       // EVE:NAME, first 30 characters
    std::string eDescript;       // EVE:DESCRIPTION
    std::string eSponsor;        // EVE:SPONSOR
    std::string travellerStyle = "A";
    std::string handRecordStyle = "A";
    std::string transferType = "A";
    bool showBacks = false;
    int backDesign = 0;
    int cardKind = 1;  // 1 bar-coded, 2 standard

    // Preferences and shared values.
    std::string defaultFileLocation;  // G:DefaultFileLocation, up to 63 characters
    std::string dosFileName;          // G:DOSFILENAME
    std::string makeNewDirectory;     // G:MakeNewDirectory
    std::string merixDetails;         // G:MERIXDETAILS
    bool enterTab = false;

    // Range prompts.
    std::int32_t startHand = 0;
    std::int32_t endHand = 0;
    std::string travelSection;
    std::string mySection;  // the section typed last time

    // Asked by PrepareEvent before it deals afresh an event whose deals a repair of the Hand
    // file lost: (title, text with "|" line breaks) -> true to deal new boards. Windows set it
    // to a message box; unset (the command line) such an event is refused with that text.
    std::function<bool(const std::string& title, const std::string& text)> confirmRedeal;

    // Command-line switches.
    bool upgradeRequested = false;  // "/upgrade"
    bool pcmcia = false;            // "/PCMCIA"

  private:
    AppPaths paths_;
    std::unique_ptr<Store> store_;
    int storeUsers_ = 0;
};

}  // namespace tarvo
