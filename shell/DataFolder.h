#pragma once

#include <filesystem>

#include "data/Result.h"

namespace tarvo {

// Where the club's data lives when no --data names a folder: the working folder when it holds
// data files (so that existing setups keep working), else the folder last opened through the
// frame's "Open Data Folder…" when it still exists, else the user's data folder
// ($XDG_DATA_HOME/tarvo, by default ~/.local/share/tarvo), made on first start.
class DataFolder {
  public:
    // True when the folder holds at least one of the six data files.
    static bool holdsDataFiles(const std::filesystem::path& folder);
    // $XDG_DATA_HOME/tarvo, else $HOME/.local/share/tarvo; empty when neither is set.
    static std::filesystem::path userFolder();

    // The folder to use; `configFolder` holds the user's MerixD.ini. The user's data folder
    // is made when it is the one chosen and does not exist yet (a folder that cannot be made
    // is still the one chosen: opening its files then says why they cannot be opened). Without
    // a home folder, the working folder.
    static std::filesystem::path chooseDefault(const std::filesystem::path& workingFolder,
                                               const std::filesystem::path& configFolder);

    // The folder remembered in the user's MerixD.ini ([Preferences] DataFolder); empty when
    // none is.
    static std::filesystem::path remembered(const std::filesystem::path& configFolder);
    static Status remember(const std::filesystem::path& configFolder,
                           const std::filesystem::path& folder);
};

}  // namespace tarvo
