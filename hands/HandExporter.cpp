#include "hands/HandExporter.h"

#include <map>
#include <vector>

#include "data/Store.h"
#include "hands/BriFormat.h"
#include "hands/Deal.h"
#include "hands/DealFileNames.h"
#include "hands/DgeFormat.h"
#include "hands/DoubleDummyAnalyser.h"
#include "hands/DupFormat.h"
#include "hands/ExportLog.h"
#include "hands/LinFormat.h"
#include "hands/KeyedDeals.h"
#include "hands/KeyedHandGenerator.h"
#include "hands/PbnFormat.h"
#include "hands/SetKey.h"
#include "hands/TransferFile.h"

namespace tarvo {

namespace {
FileError noSuchEvent(std::int32_t event) {
    return FileError::notFound("Event " + std::to_string(event) + " does not exist.");
}

Status writeBri(const std::filesystem::path& dataFolder, const std::vector<PbnBoard>& boards,
                const std::filesystem::path& destination) {
    std::string bytes;
    bytes.reserve(boards.size() * BriFormat::kRecordSize);
    for (const PbnBoard& board : boards)
        BriFormat::appendRecord(bytes, board.deal);
    const TransferFile transfer(TransferFile::workFolder(dataFolder));
    if (auto removed = transfer.remove(); !removed)
        return removed.error();
    if (auto written = transfer.write(bytes); !written)
        return written.error();
    return transfer.copyTo(destination);
}
}  // namespace

std::string HandExporter::fileName(std::string_view baseName, DealFileFormat format) {
    return std::string(baseName) + std::string(formatInfo(format).extension);
}

Result<std::filesystem::path> HandExporter::destination(std::int32_t eventNumber,
                                                        const std::filesystem::path& folder,
                                                        std::string_view typedName,
                                                        DealFileFormat format) const {
    auto event = store_.events().fetch(eventNumber);
    if (!event)
        return noSuchEvent(eventNumber);
    return folder / fileName(BuildExportName(typedName, event->name), format);
}

std::optional<std::string> HandExporter::conflict(std::int32_t event,
                                                  const std::filesystem::path& destination) const {
    std::error_code error;
    if (!std::filesystem::exists(destination, error) && !error)
        return std::nullopt;
    if (ExportLog(store_.folder()).writtenFor(event, destination))
        return std::nullopt;
    return "The file " + destination.string() +
           " already exists and was not written for this event.";
}

std::vector<std::pair<std::string, std::string>> HandExporter::setTags(std::int32_t event) const {
    const auto record = keyOfStoredDeals(store_, event);
    const auto key = record ? SetKey::fromHex(record->key) : std::nullopt;
    if (!key)
        return {};
    std::vector<std::pair<std::string, std::string>> tags{
        {"SetAlgorithm", std::string(KeyedDeals::kAlgorithm)},
        {"SetCommitment", key->commitment()}};
    if (!record->publicValue.empty())
        tags.emplace_back("SetPublicValue", record->publicValue);
    if (record->revealed != 0)
        tags.emplace_back("SetKey", key->hex());
    return tags;
}

Result<ExportOutcome> HandExporter::exportEvent(std::int32_t eventNumber,
                                                const std::filesystem::path& folder,
                                                std::string_view typedName, DealFileFormat format,
                                                bool replace) {
    auto event = store_.events().fetch(eventNumber);
    if (!event)
        return noSuchEvent(eventNumber);

    const std::string baseName = BuildExportName(typedName, event->name);

    const std::map<int, BoardResult> analysed =
        format == DealFileFormat::Pbn ? DoubleDummyAnalyser::storedResults(store_, eventNumber)
                                      : std::map<int, BoardResult>{};
    std::vector<PbnBoard> boards;
    for (const Hand& hand : store_.hands().ofEvent(eventNumber)) {
        auto deal = Deal::fromHand(hand);
        if (!deal)
            return FileError::invalidValue("Board " + std::to_string(hand.number) +
                                           " cannot be exported: " + deal.error().text);
        PbnBoard board{hand.number, std::move(deal).value()};
        if (const auto result = analysed.find(hand.number); result != analysed.end()) {
            board.tricks = result->second.table;
            board.par = result->second.par;
        }
        boards.push_back(std::move(board));
    }
    if (boards.empty())
        return FileError::invalidValue("The event \"" + event->name +
                                       "\" has no boards; nothing was exported.");

    const std::filesystem::path destination = folder / fileName(baseName, format);
    if (!replace)
        if (auto taken = conflict(eventNumber, destination))
            return FileError::invalidValue(*taken + " Nothing was exported.");

    Status written = success();
    switch (format) {
        case DealFileFormat::Bri:
            written = writeBri(store_.folder(), boards, destination);
            break;
        case DealFileFormat::Pbn:
            written = writeWholeFile(destination, PbnFormat::write(event->name, event->date,
                                                                   boards, setTags(eventNumber)));
            break;
        case DealFileFormat::Dup: {
            auto bytes = DupFormat::write(boards);
            written = bytes ? writeWholeFile(destination, bytes.value()) : Status(bytes.error());
            break;
        }
        case DealFileFormat::Lin:
            written = writeWholeFile(destination, LinFormat::write(boards));
            break;
        case DealFileFormat::Dge: {
            std::vector<Deal> deals;
            for (const PbnBoard& board : boards)
                deals.push_back(board.deal);
            written = writeWholeFile(destination, DgeFormat::write(deals));
            break;
        }
    }
    if (!written)
        return written.error();
    // A log that cannot be written only means the next export here asks first.
    (void)ExportLog(store_.folder()).record(eventNumber, destination);
    ExportOutcome outcome{destination, static_cast<int>(boards.size()), " Transfer Successful",
                          " File saved as|" + destination.string(), {}};
    if (auto stored = storeFileName(eventNumber, baseName); !stored) {
        outcome.warning = "The event's file name could not be changed to " + baseName + ": " +
                          stored.error().text;
        outcome.message += "||" + outcome.warning;
    }
    return outcome;
}

Status HandExporter::storeFileName(std::int32_t eventNumber, const std::string& baseName) {
    // Read afresh: another window may have changed the event since the export began.
    auto event = store_.events().fetch(eventNumber);
    if (!event)
        return noSuchEvent(eventNumber);
    if (event->fileName == baseName)
        return success();
    event->fileName = baseName;
    if (auto updated = store_.events().update(*event); !updated)
        return updated.error();
    return success();
}

}  // namespace tarvo
