#include "data/DataFile.h"

#include <strings.h>

namespace tarvo {

namespace {
constexpr std::array<DataFileInfo, 6> kInfos{{
    {DataFile::Category, "Category", "CAT", 1, "category"},
    {DataFile::Config, "Config", "CON", 5, "config"},
    {DataFile::Events, "Events", "EVE", 2, "main"},
    {DataFile::Hand, "Hand", "HAN", 3, "hand"},
    {DataFile::Labels, "Labels", "Lab", 2, "labels"},
    {DataFile::Stats, "stats", "sta", 2, "stats"},
}};
}  // namespace

const DataFileInfo& dataFileInfo(DataFile file) {
    return kInfos[static_cast<std::size_t>(file)];
}

const DataFileInfo* findDataFile(std::string_view label) {
    for (const auto& info : kInfos) {
        if (info.label.size() == label.size() &&
            strncasecmp(info.label.data(), label.data(), label.size()) == 0)
            return &info;
    }
    return nullptr;
}

std::string diskName(DataFile file) {
    return std::string(dataFileInfo(file).label) + ".tdb";
}

}  // namespace tarvo
