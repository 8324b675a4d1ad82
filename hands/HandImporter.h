#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Result.h"
#include "hands/Deal.h"
#include "hands/DealFileFormats.h"
#include "hands/PbnFormat.h"

namespace tarvo {

class Store;

struct ImportOutcome {
    std::int32_t event = 0;
    std::string eventName;
    int boards = 0;
    std::string message;  // "File Successfully Imported. Assigned to Category :..."
};

// Creates a new event in category 1 from a BRI, PBN, DUP, DGE or LIN deal file, with one board per
// deal. BRI and DGE number the boards by their place in the file, DUP from its lowest board, PBN
// by each game's Board tag, LIN by each line's board name; the event's board count is the highest board. Every deal is checked
// before anything is stored, and the event with all of its boards (and the tables a PBN file
// carries) is stored in one transaction: a rejected or failed import leaves the store unchanged.
// The deals' fingerprints go into the club's deal history with them.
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
    // Checks the deals against the club's deal history before storing them (RepeatCheck):
    // deals played before are advised, a file with a deal twice is refused, and so is one
    // that repeats three or more boards of an earlier set unless `allowRepeat`.
    void screenRepeats(bool allowRepeat) {
        screen_ = true;
        allowRepeat_ = allowRepeat;
    }

    // The format by the file's extension (".pbn", ".dup", ".dge", ".lin"), BRI otherwise. A
    // refusal names the file, then the board or line and the reason ("Cannot import /x/A.BRI.
    // Board 2: ...").
    Result<ImportOutcome> importFile(const std::filesystem::path& file);
    Result<ImportOutcome> importFile(const std::filesystem::path& file, DealFileFormat format);
    // Passes through the work file "Trans.asc" in the data folder.
    Result<ImportOutcome> importBri(const std::filesystem::path& file);
    // The event is named after the first Event tag when the file has one.
    Result<ImportOutcome> importPbn(const std::filesystem::path& file);
    Result<ImportOutcome> importDup(const std::filesystem::path& file);
    Result<ImportOutcome> importDge(const std::filesystem::path& file);
    Result<ImportOutcome> importLin(const std::filesystem::path& file);

    // "Found" with the count right-aligned in four places and " hands to import".
    static std::string foundMessage(std::size_t count);
    // "Hand:3,Hands to Import:0022": the board and the records from it to the end.
    static std::string progressLine(int board, int total);

  private:
    Result<ImportOutcome> importAs(const std::filesystem::path& file, DealFileFormat format);
    Result<std::string> readDealFile(const std::filesystem::path& file, std::string_view title);
    Result<ImportOutcome> checkAndStore(std::string_view title, const std::string& name,
                                        const std::vector<PbnBoard>& boards);
    Result<ImportOutcome> storeDeals(const std::string& name, const std::vector<PbnBoard>& boards);
    std::string freeEventName(const std::string& bareName) const;
    std::string categoryMessage() const;

    Store& store_;
    std::int32_t importDate_;
    Advise advise_;
    Progress progress_;
    bool screen_ = false;
    bool allowRepeat_ = false;
};

}  // namespace tarvo
