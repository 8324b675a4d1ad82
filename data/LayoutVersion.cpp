#include "data/LayoutVersion.h"

#include "data/Database.h"
#include "data/StoreException.h"

namespace tarvo {

int storedLayoutVersion(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) == 0)
        return 0;
    try {
        Database db(path);
        return static_cast<int>(db.scalar("PRAGMA user_version"));
    } catch (const StoreException&) {
        return 0;
    }
}

Status refuseNewerLayout(DataFile file, const std::filesystem::path& path) {
    const DataFileInfo& info = dataFileInfo(file);
    int stored = storedLayoutVersion(path);
    if (stored > info.layoutVersion)
        return FileError::newerLayout(std::string(info.label), stored, info.layoutVersion);
    return success();
}

}  // namespace tarvo
