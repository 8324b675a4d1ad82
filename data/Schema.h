#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/DataFile.h"

namespace tarvo {

// The table and keys of each data file, at its current layout version. Widths and ranges of
// the record layout are enforced by CHECK constraints; a key leaves out records whose key
// fields are all blank or zero.
class Schema {
  public:
    // Beside the Hand table: the boards a repair could not read back (event, board number).
    // It has no key, so that a page-by-page salvage can tell its records from the keys' ones.
    static constexpr const char* kLostBoardsTable = "LostBoards";

    // Statements creating the table and its keys inside the attached `schema`.
    static std::string createSql(DataFile file, std::string_view schema);
    static std::string tableName(DataFile file);
    static std::vector<std::string> columns(DataFile file);
    // The key label ("EVE:K_Name") a unique-constraint message refers to.
    static std::string keyNameFor(DataFile file, std::string_view sqliteMessage);
};

}  // namespace tarvo
