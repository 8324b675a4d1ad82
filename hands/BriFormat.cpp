#include "hands/BriFormat.h"

#include <array>

#include "hands/BoardConditions.h"
#include "hands/DealRecords.h"
#include "hands/PrintableText.h"

namespace tarvo {

namespace {
constexpr std::array<Seat, 3> kFileSeats{Seat::North, Seat::East, Seat::South};
constexpr std::size_t kCardBytes = 78;
constexpr std::size_t kBlankEnd = 110;
constexpr std::size_t kSeatSize = 13;

std::optional<int> twoDigitNumber(std::string_view pair) {
    if (pair[0] < '0' || pair[0] > '9' || pair[1] < '0' || pair[1] > '9')
        return std::nullopt;
    return (pair[0] - '0') * 10 + (pair[1] - '0');
}
}  // namespace

Result<Deal> BriFormat::parseRecord(std::string_view record) {
    if (record.size() < kCardBytes)
        return FileError::invalidValue("The record has " + std::to_string(record.size()) +
                                       " bytes; a deal record has 128.");
    DealBuilder builder;
    for (std::size_t s = 0; s < kFileSeats.size(); ++s) {
        const Seat seat = kFileSeats[s];
        for (std::size_t k = 0; k < kSeatSize; ++k) {
            const std::size_t at = (s * kSeatSize + k) * 2;
            const std::string_view pair = record.substr(at, 2);
            const auto number = twoDigitNumber(pair);
            const auto card = number ? Card::fromFileNumber(*number) : std::nullopt;
            if (!card)
                return FileError::invalidValue(
                    std::string(seatName(seat)) + "'s card " + std::to_string(k + 1) + " (bytes " +
                    std::to_string(at + 1) + "-" + std::to_string(at + 2) + ") reads \"" +
                    printableText(pair) + "\", not a card number 01 to 52.");
            if (auto problem = builder.place(seat, *card))
                return FileError::invalidValue(*problem);
        }
    }
    builder.giveRemainingTo(Seat::West);
    return builder.build();
}

Result<std::vector<Deal>> BriFormat::parse(std::string_view bytes) {
    return readDealRecords(bytes, kRecordSize, kRecordSize, &BriFormat::parseRecord);
}

void BriFormat::appendRecord(std::string& out, const Deal& deal) {
    for (Seat seat : kFileSeats) {
        const auto& cards = deal.cards(seat);
        // Ascending file numbers: the highest card first.
        for (auto card = cards.rbegin(); card != cards.rend(); ++card)
            appendTwoDigits(out, card->fileNumber());
    }
    out.append(kBlankEnd - kCardBytes, ' ');
    out.append(kRecordSize - kBlankEnd, '\0');
}

std::string BriFormat::write(const std::vector<Deal>& deals) {
    std::string out;
    out.reserve(deals.size() * kRecordSize);
    for (const Deal& deal : deals)
        appendRecord(out, deal);
    return out;
}

}  // namespace tarvo
