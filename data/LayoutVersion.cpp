#include "data/LayoutVersion.h"

#include <cstdint>
#include <fstream>
#include <string_view>

namespace tarvo {

int storedLayoutVersion(const std::filesystem::path& path) {
    // Read from the file header itself (the user version at offset 60), so that a file another
    // program holds is never waited for and an interrupted write is never refused.
    std::ifstream in(path, std::ios::binary);
    char header[64] = {};
    if (!in.read(header, sizeof header) ||
        std::string_view(header, 16) != std::string_view("SQLite format 3\0", 16))
        return 0;
    std::uint32_t version = 0;
    for (int i = 60; i < 64; ++i)
        version = (version << 8) | static_cast<unsigned char>(header[i]);
    return static_cast<int>(version);
}

Status refuseNewerLayout(DataFile file, const std::filesystem::path& path) {
    const DataFileInfo& info = dataFileInfo(file);
    int stored = storedLayoutVersion(path);
    if (stored > info.layoutVersion)
        return FileError::newerLayout(std::string(info.label), stored, info.layoutVersion);
    return success();
}

}  // namespace tarvo
