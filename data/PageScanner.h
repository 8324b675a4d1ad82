#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/StoredValue.h"

namespace tarvo {

// A record found on a page: its row number (0 for index records) and its values.
struct ScannedRecord {
    std::int64_t rowid = 0;
    std::vector<StoredValue> values;
};

// Reads the records of a data file page by page, without walking its b-trees, so that a
// zeroed or overwritten page loses only the records that were on it. Pages on the free list
// are left out (they hold deleted records). Every length is checked against the page, so
// garbage never reads outside it.
class PageScanner {
  public:
    explicit PageScanner(const std::filesystem::path& file);

    // The record cells of every table leaf page.
    const std::vector<ScannedRecord>& tableRecords() const { return tableRecords_; }
    // The keys of every index page (leaf and interior): key values followed by the rowid.
    const std::vector<ScannedRecord>& indexRecords() const { return indexRecords_; }
    // Cells that could not be decoded.
    int brokenCells() const { return brokenCells_; }
    // Pages that are no longer pages of the file (zeroed, overwritten, cut off at the end).
    int lostPages() const { return lostPages_; }

  private:
    // False when the page is no b-tree page at all.
    bool scanPage(const std::string& page, std::size_t headerAt);
    std::set<std::uint32_t> freePages(const std::string& data, std::uint32_t pageSize) const;

    std::uint32_t usable_ = 4096;
    std::vector<ScannedRecord> tableRecords_;
    std::vector<ScannedRecord> indexRecords_;
    int brokenCells_ = 0;
    int lostPages_ = 0;
};

}  // namespace tarvo
