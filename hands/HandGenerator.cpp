#include "hands/HandGenerator.h"

#include <optional>
#include <string>
#include <vector>

#include "data/Store.h"
#include "data/TableSupport.h"
#include "hands/BoardConditions.h"
#include "hands/Card.h"
#include "hands/HandForms.h"

namespace tarvo {

namespace {
constexpr int kReloadLow = 100;
constexpr int kReloadHigh = 1000;
constexpr int kDrawsLow = 1;
constexpr int kDrawsHigh = 200;
constexpr std::size_t kSeatSize = 13;
}  // namespace

Result<int> HandGenerator::GenerateHands(std::int32_t eventNumber) {
    const auto event = store_.events().fetch(eventNumber);
    if (!event)
        return FileError::notFound("Event " + std::to_string(eventNumber) + " does not exist.");
    if (event->boards > kMaxBoards)
        return FileError::invalidValue(
            "The event \"" + event->name + "\" has " + std::to_string(event->boards) +
            " boards; an event can hold at most 999 boards, as board numbers have three digits.");
    if (event->boards <= 0)
        return 0;
    // The count and the new deals share one write transaction, so that a second program
    // preparing the same event waits and then finds these deals.
    std::optional<Transaction> transaction;
    try {
        transaction.emplace(store_.transaction());
    } catch (const StoreException& e) {
        return toFileError(DataFile::Hand, e);
    }
    if (store_.hands().countOfEvent(eventNumber) > 0)
        return FileError::invalidValue("The event \"" + event->name + "\" already has its deals.");

    auto stirred = StirRandom();
    if (!stirred)
        return stirred.error();

    std::vector<Hand> boards;
    boards.reserve(static_cast<std::size_t>(event->boards));
    for (int board = 1; board <= event->boards; ++board) {
        Hand hand;
        hand.event = eventNumber;
        setBoard(hand, board);
        ShuffleDeal(hand);
        boards.push_back(std::move(hand));
    }
    if (auto stored = store_.hands().insertAll(boards); !stored)
        return stored.error();
    if (auto committed = transaction->commit(); !committed)
        return committed.error();
    return event->boards;
}

Result<int> HandGenerator::StirRandom() {
    auto fetched = store_.config().fetchOrCreate();
    if (!fetched)
        return fetched.error();
    Config config = std::move(fetched).value();

    if (config.randomNo1 >= 2)
        --config.randomNo1;
    else
        config.randomNo1 = static_cast<std::int32_t>(random_.uniform(kReloadLow, kReloadHigh));
    for (std::int32_t i = 0; i < config.randomNo1; ++i)
        config.randomNo2 = static_cast<std::int32_t>(random_.uniform(kDrawsLow, kDrawsHigh));

    if (auto updated = store_.config().update(config); !updated)
        return updated.error();
    drawsPerCard_ = config.randomNo2;
    return drawsPerCard_;
}

std::uint32_t HandGenerator::lastOfDraws(std::uint32_t high) {
    std::uint32_t drawn = random_.uniform(1, high);
    for (int i = 1; i < drawsPerCard_; ++i)
        drawn = random_.uniform(1, high);
    return drawn;
}

void HandGenerator::ShuffleDeal(Hand& hand) {
    for (std::uint8_t i = 1; i <= Card::kCount; ++i)
        deck_[i] = i;
    for (std::uint32_t i = Card::kCount; i >= 1; --i) {
        const std::uint32_t j = lastOfDraws(i);
        dealt_[i] = deck_[j];
        deck_[j] = deck_[i];
    }

    std::size_t next = 1;
    std::vector<Card> seat;
    seat.reserve(kSeatSize);
    for (Seat s : kRecordSeatOrder) {
        seat.clear();
        for (std::size_t k = 0; k < kSeatSize; ++k)
            seat.push_back(*Card::fromNumber(dealt_[next++]));
        WriteSeat(hand, s, seat);
    }
    WriteAlternateOrders(hand);
}

}  // namespace tarvo
