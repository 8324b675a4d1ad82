#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tarvo {

// The six data files, in the order the file manager lists them.
enum class DataFile { Category, Config, Events, Hand, Labels, Stats };

inline constexpr std::array<DataFile, 6> kAllDataFiles{DataFile::Category, DataFile::Config,
                                                       DataFile::Events,   DataFile::Hand,
                                                       DataFile::Labels,   DataFile::Stats};

// What the store knows of a data file: its label, prefix, layout version and disk name.
struct DataFileInfo {
    DataFile file;
    std::string_view label;   // "Category", "Config", ...
    std::string_view prefix;  // "CAT", "CON", ...
    int layoutVersion;
    std::string_view schema;  // the name the file is attached under
};

const DataFileInfo& dataFileInfo(DataFile file);
// Finds a file by its label, without regard to case.
const DataFileInfo* findDataFile(std::string_view label);
// The file name on disk, in the data folder.
std::string diskName(DataFile file);

}  // namespace tarvo
