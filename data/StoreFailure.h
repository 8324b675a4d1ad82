#pragma once

#include <filesystem>
#include <string>

#include "data/DataFile.h"
#include "data/FileError.h"
#include "data/StoreException.h"

namespace tarvo {

// True when SQLite gave up waiting for a lock another connection holds.
bool isBusy(const StoreException& e);

// Who holds a lock on a file, in words: "process 4711 (sqlite3)"; empty when nobody else is
// known to. Looks at SQLite's record locks and at the advisory locks of the system.
std::string lockHolder(const std::filesystem::path& file);

// The operator's error for a failure of SQLite on a data file of `folder`: a busy file is "in
// use", naming who may hold it; anything else keeps SQLite's text.
FileError storeFailure(const std::filesystem::path& folder, DataFile file, const StoreException& e);

// The operator's message for any failure that reached the top of a command: a busy data file
// is "in use", anything else is said as it is.
std::string describeFailure(const std::filesystem::path& folder, const std::exception& e);

}  // namespace tarvo
