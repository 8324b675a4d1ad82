#include "hands/HandImporter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "data/FileNameRule.h"
#include "data/Store.h"
#include "hands/BoardConditions.h"
#include "hands/BriFormat.h"
#include "hands/DealFileNames.h"
#include "hands/PbnFormat.h"
#include "hands/TransferFile.h"

namespace tarvo {

namespace {
constexpr std::string_view kBriTitle = "Import a .BRI File";
constexpr std::string_view kPbnTitle = "Import a .PBN File";
constexpr std::int32_t kImportCategory = 1;
constexpr std::string_view kNameTaken = " This name already exists";

FileError rejected(std::string_view title, const std::string& text) {
    return FileError{FileErrorKind::InvalidValue, std::string(title), text};
}

bool endsWithPbn(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".pbn";
}

// Removes the work copy an import made of its deal file once the import is over.
class WorkCopy {
  public:
    WorkCopy(const TransferFile& transfer, bool made) : transfer_(transfer), made_(made) {}
    WorkCopy(const WorkCopy&) = delete;
    WorkCopy& operator=(const WorkCopy&) = delete;
    ~WorkCopy() {
        if (made_)
            (void)transfer_.remove();
    }

  private:
    const TransferFile& transfer_;
    bool made_;
};

std::string tooManyBoards(std::size_t count) {
    return "The file holds " + std::to_string(count) +
           " deals; an event can hold at most 999 boards, as board numbers have three digits.";
}
}  // namespace

std::string HandImporter::foundMessage(std::size_t count) {
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%4zu", count);
    return "Found " + std::string(digits) + " hands to import";
}

std::string HandImporter::progressLine(int board, int total) {
    char remaining[16];
    std::snprintf(remaining, sizeof(remaining), "%04d", total - board + 1);
    return "Hand:" + std::to_string(board) + ",Hands to Import:" + remaining;
}

Result<ImportOutcome> HandImporter::importFile(const std::filesystem::path& file) {
    return endsWithPbn(file) ? importPbn(file) : importBri(file);
}

Result<ImportOutcome> HandImporter::importBri(const std::filesystem::path& file) {
    const TransferFile transfer(store_.folder());
    std::error_code error;
    // Importing the work file itself must not delete it first.
    if (!std::filesystem::equivalent(file, transfer.path(), error)) {
        if (auto removed = transfer.remove(); !removed)
            return removed.error();
        if (auto copied = transfer.copyFrom(file); !copied)
            return copied.error();
    }
    // The copy goes when the import ends, taken or refused.
    const WorkCopy workCopy(transfer, !std::filesystem::equivalent(file, transfer.path(), error));

    auto size = transfer.size();
    if (!size)
        return size.error();
    const std::size_t count = size.value() / BriFormat::kRecordSize;
    if (advise_)
        advise_(foundMessage(count));
    if (count > kMaxBoards)
        return rejected(kBriTitle, tooManyBoards(count));
    if (size.value() == 0)
        return rejected(kBriTitle, "The file holds no deals.");

    auto bytes = transfer.read();
    if (!bytes)
        return bytes.error();
    auto deals = BriFormat::parse(bytes.value());
    if (!deals)
        return rejected(kBriTitle, deals.error().text);
    return storeDeals(bareImportName(file.string()), deals.value());
}

Result<ImportOutcome> HandImporter::importPbn(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return FileError::storage("Cannot read " + file.string() + ": " + error.message());
    if (size > PbnFormat::kMaxFileSize)
        return rejected(kPbnTitle, "The file is too large to be a deal file.");
    auto text = readWholeFile(file);
    if (!text)
        return text.error();
    auto deals = PbnFormat::parse(text.value());
    if (!deals)
        return rejected(kPbnTitle, deals.error().text);
    if (advise_)
        advise_(foundMessage(deals.value().size()));
    if (deals.value().size() > kMaxBoards)
        return rejected(kPbnTitle, tooManyBoards(deals.value().size()));
    if (deals.value().empty())
        return rejected(kPbnTitle, "The file holds no deals.");
    return storeDeals(bareImportName(file.string()), deals.value());
}

std::string HandImporter::freeEventName(const std::string& bareName) const {
    if (!store_.events().fetchByName(bareName))
        return bareName;
    const std::string taken = bareName + std::string(kNameTaken);
    if (!store_.events().fetchByName(taken))
        return taken;
    for (int n = 2;; ++n) {
        std::string numbered = taken + " " + std::to_string(n);
        if (!store_.events().fetchByName(numbered))
            return numbered;
    }
}

std::string HandImporter::categoryMessage() const {
    const std::string text = "File Successfully Imported. Assigned to Category ";
    if (auto category = store_.categories().fetch(kImportCategory))
        return text + ":" + category->description;
    return text + "#1:";
}

Result<ImportOutcome> HandImporter::storeDeals(const std::string& bareName,
                                               const std::vector<Deal>& deals) {
    const std::string name = bareName.empty() ? "Imported" : bareName;
    Event event;
    event.category = kImportCategory;
    event.name = freeEventName(name);
    event.boards = static_cast<std::int32_t>(deals.size());
    event.description = "Add details here";
    event.sponsor = "Add details here or delete this";
    event.date = importDate_;
    event.fileName = deriveFileName(name);

    auto transaction = store_.transaction();
    auto inserted = store_.events().insert(event);
    if (!inserted)
        return inserted.error();
    const std::int32_t number = inserted.value().event;

    std::vector<Hand> boards;
    boards.reserve(deals.size());
    const int total = static_cast<int>(deals.size());
    for (int board = 1; board <= total; ++board) {
        if (progress_)
            progress_(board, total);
        Hand hand;
        hand.event = number;
        setBoard(hand, board);
        deals[static_cast<std::size_t>(board - 1)].writeTo(hand);
        boards.push_back(std::move(hand));
    }
    if (auto stored = store_.hands().insertAll(boards); !stored)
        return stored.error();
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return ImportOutcome{number, event.name, total, categoryMessage()};
}

}  // namespace tarvo
