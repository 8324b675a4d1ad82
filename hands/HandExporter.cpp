#include "hands/HandExporter.h"

#include <vector>

#include "data/Store.h"
#include "hands/BriFormat.h"
#include "hands/Deal.h"
#include "hands/DealFileNames.h"
#include "hands/PbnFormat.h"
#include "hands/TransferFile.h"

namespace tarvo {

std::string HandExporter::fileName(std::string_view baseName, DealFileFormat format) {
    return std::string(baseName) + (format == DealFileFormat::Bri ? ".BRI" : ".pbn");
}

Result<ExportOutcome> HandExporter::exportEvent(std::int32_t eventNumber,
                                                const std::filesystem::path& folder,
                                                std::string_view typedName, DealFileFormat format) {
    auto event = store_.events().fetch(eventNumber);
    if (!event)
        return FileError::notFound("Event " + std::to_string(eventNumber) + " does not exist.");

    const std::string baseName = BuildExportName(typedName, event->name);
    if (event->fileName != baseName) {
        event->fileName = baseName;
        if (auto updated = store_.events().update(*event); !updated)
            return updated.error();
    }

    std::vector<PbnBoard> boards;
    for (const Hand& hand : store_.hands().ofEvent(eventNumber)) {
        auto deal = Deal::fromHand(hand);
        if (!deal)
            return FileError::invalidValue("Board " + std::to_string(hand.number) +
                                           " cannot be exported: " + deal.error().text);
        boards.push_back(PbnBoard{hand.number, std::move(deal).value()});
    }

    const std::filesystem::path destination = folder / fileName(baseName, format);
    if (format == DealFileFormat::Bri) {
        std::string bytes;
        bytes.reserve(boards.size() * BriFormat::kRecordSize);
        for (const PbnBoard& board : boards)
            BriFormat::appendRecord(bytes, board.deal);
        const TransferFile transfer(TransferFile::workFolder(store_.folder()));
        if (auto removed = transfer.remove(); !removed)
            return removed.error();
        if (auto written = transfer.write(bytes); !written)
            return written.error();
        if (auto copied = transfer.copyTo(destination); !copied)
            return copied.error();
    } else {
        const std::string text = PbnFormat::write(event->name, event->date, boards);
        if (auto written = writeWholeFile(destination, text); !written)
            return written.error();
    }
    return ExportOutcome{destination, static_cast<int>(boards.size()), " Transfer Successful",
                         " File saved as|" + destination.string()};
}

}  // namespace tarvo
