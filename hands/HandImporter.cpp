#include "hands/HandImporter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

#include "data/FileNameRule.h"
#include "data/Store.h"
#include "hands/BoardConditions.h"
#include "hands/BriFormat.h"
#include "hands/DealFileNames.h"
#include "hands/DgeFormat.h"
#include "hands/DoubleDummySolver.h"
#include "hands/DupFormat.h"
#include "hands/LinFormat.h"
#include "hands/DealFingerprint.h"
#include "hands/PbnFormat.h"
#include "hands/RepeatCheck.h"
#include "hands/TextEncoding.h"
#include "hands/TransferFile.h"

namespace tarvo {

namespace {
constexpr std::string_view kBriTitle = "Import a .BRI File";
constexpr std::string_view kPbnTitle = "Import a .PBN File";
constexpr std::string_view kDupTitle = "Import a .DUP File";
constexpr std::string_view kDgeTitle = "Import a .DGE File";
constexpr std::string_view kLinTitle = "Import a .LIN File";
constexpr std::size_t kNameWidth = 50;
constexpr std::int32_t kImportCategory = 1;

FileError rejected(std::string_view title, const std::string& text) {
    return FileError{FileErrorKind::InvalidValue, std::string(title), text};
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

std::vector<PbnBoard> numberedByPlace(std::vector<Deal> deals) {
    std::vector<PbnBoard> boards;
    boards.reserve(deals.size());
    for (std::size_t i = 0; i < deals.size(); ++i)
        boards.push_back(PbnBoard{static_cast<int>(i) + 1, std::move(deals[i])});
    return boards;
}

// The file's own event name when it is a usable one: PBN's "?" (unknown) and "#" (as before)
// are none. Control characters become blanks; leading blanks stay, as the store keeps them.
std::string usableEventName(const std::string& tagValue) {
    std::string name = withoutControlCharacters(tagValue);
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos || !isValidUtf8(name))
        return {};
    name.erase(name.find_last_not_of(' ') + 1);
    if (const std::string_view word = std::string_view(name).substr(first);
        word == "?" || word == "#")
        return {};
    return firstCharacters(name, kNameWidth);
}

// The refusal with the file named first, unless the text names it already. The work file's
// own failure keeps its fixed message.
FileError namingFile(FileError error, const std::filesystem::path& file) {
    if (error.kind == FileErrorKind::AccessDenied ||
        error.text.find(file.string()) != std::string::npos)
        return error;
    error.text = "Cannot import " + file.string() + ". " + error.text;
    return error;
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
    return importFile(file, formatOfFile(file));
}

Result<ImportOutcome> HandImporter::importFile(const std::filesystem::path& file,
                                               DealFileFormat format) {
    auto outcome = importAs(file, format);
    if (!outcome)
        return namingFile(outcome.error(), file);
    return outcome;
}

Result<ImportOutcome> HandImporter::importAs(const std::filesystem::path& file,
                                             DealFileFormat format) {
    switch (format) {
        case DealFileFormat::Pbn:
            return importPbn(file);
        case DealFileFormat::Dup:
            return importDup(file);
        case DealFileFormat::Dge:
            return importDge(file);
        case DealFileFormat::Lin:
            return importLin(file);
        case DealFileFormat::Bri:
            break;
    }
    return importBri(file);
}

Result<std::string> HandImporter::readDealFile(const std::filesystem::path& file,
                                               std::string_view title) {
    if (auto plain = checkPlainFile(file); !plain)
        return plain.error();
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return FileError::storage("Cannot read " + file.string() + ": " + error.message());
    if (size > PbnFormat::kMaxFileSize)
        return rejected(title, "The file is too large to be a deal file.");
    return readWholeFile(file);
}

Result<ImportOutcome> HandImporter::checkAndStore(std::string_view title, const std::string& name,
                                                  const std::vector<PbnBoard>& boards) {
    if (advise_)
        advise_(foundMessage(boards.size()));
    if (boards.size() > kMaxBoards)
        return rejected(title, tooManyBoards(boards.size()));
    if (boards.empty())
        return rejected(title, "The file holds no deals.");
    return storeDeals(name, boards);
}

Result<ImportOutcome> HandImporter::importDup(const std::filesystem::path& file) {
    auto bytes = readDealFile(file, kDupTitle);
    if (!bytes)
        return bytes.error();
    auto boards = DupFormat::parse(bytes.value());
    if (!boards)
        return rejected(kDupTitle, boards.error().text);
    return checkAndStore(kDupTitle, bareImportName(file.string()), boards.value());
}

Result<ImportOutcome> HandImporter::importDge(const std::filesystem::path& file) {
    auto bytes = readDealFile(file, kDgeTitle);
    if (!bytes)
        return bytes.error();
    auto deals = DgeFormat::parse(bytes.value());
    if (!deals)
        return rejected(kDgeTitle, deals.error().text);
    return checkAndStore(kDgeTitle, bareImportName(file.string()),
                         numberedByPlace(std::move(deals).value()));
}

Result<ImportOutcome> HandImporter::importLin(const std::filesystem::path& file) {
    auto text = readDealFile(file, kLinTitle);
    if (!text)
        return text.error();
    auto boards = LinFormat::parse(text.value());
    if (!boards)
        return rejected(kLinTitle, boards.error().text);
    return checkAndStore(kLinTitle, bareImportName(file.string()), boards.value());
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
    if (deals.value().empty())  // nothing but line ends
        return rejected(kBriTitle, "The file holds no deals.");
    return storeDeals(bareImportName(file.string()), numberedByPlace(std::move(deals).value()));
}

Result<ImportOutcome> HandImporter::importPbn(const std::filesystem::path& file) {
    auto text = readDealFile(file, kPbnTitle);
    if (!text)
        return text.error();
    auto read = PbnFormat::read(text.value());
    if (!read)
        return rejected(kPbnTitle, read.error().text);
    std::string name = usableEventName(read.value().eventName);
    if (name.empty())
        name = bareImportName(file.string());
    return checkAndStore(kPbnTitle, name, read.value().boards);
}

std::string HandImporter::freeEventName(const std::string& bareName) const {
    if (!store_.events().fetchByName(bareName))
        return bareName;
    for (int attempt = 1;; ++attempt) {
        std::string taken = takenName(bareName, attempt, kNameWidth);
        if (!store_.events().fetchByName(taken))
            return taken;
    }
}

std::string HandImporter::categoryMessage() const {
    const std::string text = "File Successfully Imported. Assigned to Category ";
    if (auto category = store_.categories().fetch(kImportCategory))
        return text + ":" + category->description;
    return text + "#1:";
}

Result<ImportOutcome> HandImporter::storeDeals(const std::string& fileName,
                                               const std::vector<PbnBoard>& deals) {
    std::vector<BoardPrint> prints;
    prints.reserve(deals.size());
    for (const PbnBoard& deal : deals)
        prints.push_back({deal.number, DealFingerprint::of(deal.deal)});
    if (screen_) {
        const RepeatReport repeats = checkRepeats(store_, prints);
        if (auto refused = repeats.refuse(allowRepeat_); !refused)
            return refused.error();
        if (advise_)
            for (const std::string& line : repeats.warnings())
                advise_(line);
    }
    const std::string name = fileName.empty() ? "Imported" : fileName;
    int highest = 0;
    for (const PbnBoard& deal : deals)
        highest = std::max(highest, deal.number);
    Event event;
    event.category = kImportCategory;
    event.name = freeEventName(name);
    event.boards = highest;
    event.description = "Add details here";
    event.sponsor = "Add details here or delete this";
    event.date = importDate_;
    event.fileName = deriveFileName(name);

    auto transaction = store_.transaction();
    auto inserted = store_.events().insert(event);
    if (!inserted)
        return inserted.error();
    const std::int32_t number = inserted.value().event;
    // A deleted event's number can come back: its old results must not.
    if (auto dropped = store_.analysis().removeOfEvent(number); !dropped)
        return dropped.error();

    std::vector<Hand> boards;
    std::vector<BoardAnalysis> tables;
    std::unique_ptr<DdsSolver> solver;
    boards.reserve(deals.size());
    const int total = static_cast<int>(deals.size());
    for (int at = 0; at < total; ++at) {
        const PbnBoard& deal = deals[static_cast<std::size_t>(at)];
        if (progress_)
            progress_(at + 1, total);
        Hand hand;
        hand.event = number;
        setBoard(hand, deal.number);
        deal.deal.writeTo(hand);
        if (deal.tricks) {
            if (!solver)
                solver = std::make_unique<DdsSolver>();
            if (auto par = solver->par(*deal.tricks, hand.dealer, hand.vul))
                tables.push_back(BoardResult{deal.number, *deal.tricks, std::move(*par)}.toStored(
                    number, dealFingerprint(hand)));
        }
        boards.push_back(std::move(hand));
    }
    if (auto stored = store_.hands().insertAll(boards); !stored)
        return stored.error();
    if (!tables.empty())
        if (auto stored = store_.analysis().storeAll(tables); !stored)
            return stored.error();
    const DealSetRecord set{0, number, event.name, event.date, "imported", importDate_};
    if (auto recorded = store_.dealHistory().record(set, prints); !recorded)
        return recorded.error();
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return ImportOutcome{number, event.name, total, categoryMessage()};
}

}  // namespace tarvo
