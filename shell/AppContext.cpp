#include "shell/AppContext.h"

#include <cstdlib>

#include "shell/DataFolder.h"

namespace tarvo {

AppPaths AppPaths::standard() {
    const std::filesystem::path working = std::filesystem::current_path();
    const AppPaths user = forDataFolder(working);
    return {DataFolder::chooseDefault(working, user.configFolder), user.configFolder};
}

AppPaths AppPaths::forDataFolder(const std::filesystem::path& dataFolder) {
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        config = std::filesystem::path(xdg) / "tarvo";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        config = std::filesystem::path(home) / ".config" / "tarvo";
    } else {
        config = dataFolder;
    }
    return {dataFolder, config};
}

std::filesystem::path AppPaths::workingIni() const {
    return dataFolder / "MERIXD.ini";
}
std::filesystem::path AppPaths::userIni() const {
    return configFolder / "MerixD.ini";
}
std::filesystem::path AppPaths::placementIni() const {
    return configFolder / "tarvo.INI";
}

Result<Store*> AppContext::store() {
    if (!store_) {
        auto opened = Store::open(paths_.dataFolder);
        if (!opened)
            return opened.error();
        store_ = std::move(opened).value();
    }
    return store_.get();
}

Result<Store*> AppContext::openStore() {
    auto opened = store();
    if (opened)
        ++storeUsers_;
    return opened;
}

void AppContext::releaseStore() {
    if (storeUsers_ > 0 && --storeUsers_ == 0)
        store_.reset();
}

}  // namespace tarvo
