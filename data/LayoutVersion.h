#pragma once

#include <filesystem>

#include "data/DataFile.h"
#include "data/Result.h"

namespace tarvo {

// The layout version a data file carries on disk; 0 when it is missing or not a data file.
int storedLayoutVersion(const std::filesystem::path& path);

// Refuses a file of a newer layout than this program knows: copying it would drop what the
// program does not know of.
Status refuseNewerLayout(DataFile file, const std::filesystem::path& path);

}  // namespace tarvo
