#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Result.h"
#include "hands/Deal.h"

namespace tarvo {

class Store;

struct ImportOutcome {
    std::int32_t event = 0;
    std::string eventName;
    int boards = 0;
    std::string message;  // "File Successfully Imported. Assigned to Category :..."
};

// Creates a new event in category 1 from a BRI or PBN deal file, with one board per deal.
// Every deal is checked before anything is stored, and the event with all of its boards is
// stored in one transaction: a rejected or failed import leaves the store unchanged.
class HandImporter {
  public:
    using Advise = std::function<void(const std::string&)>;
    using Progress = std::function<void(int board, int total)>;

    // `importDate` becomes the new event's date.
    HandImporter(Store& store, std::int32_t importDate) : store_(store), importDate_(importDate) {}

    // Hears the "Found ... hands to import" line.
    void onAdvise(Advise advise) { advise_ = std::move(advise); }
    // Hears each board as it is made.
    void onProgress(Progress progress) { progress_ = std::move(progress); }

    // PBN when the name ends in ".pbn" (any case), BRI otherwise.
    Result<ImportOutcome> importFile(const std::filesystem::path& file);
    // Passes through the work file "Trans.asc" in the data folder.
    Result<ImportOutcome> importBri(const std::filesystem::path& file);
    Result<ImportOutcome> importPbn(const std::filesystem::path& file);

    // "Found" with the count right-aligned in four places and " hands to import".
    static std::string foundMessage(std::size_t count);
    // "Hand:3,Hands to Import:0022": the board and the records from it to the end.
    static std::string progressLine(int board, int total);

  private:
    Result<ImportOutcome> storeDeals(const std::string& bareName, const std::vector<Deal>& deals);
    std::string freeEventName(const std::string& bareName) const;
    std::string categoryMessage() const;

    Store& store_;
    std::int32_t importDate_;
    Advise advise_;
    Progress progress_;
};

}  // namespace tarvo
