#include "hands/KeyedHandGenerator.h"

#include <optional>
#include <vector>

#include "data/Store.h"
#include "data/TableSupport.h"
#include "hands/BoardConditions.h"
#include "hands/ChaChaRandom.h"
#include "hands/DealFingerprint.h"
#include "hands/HandGenerator.h"
#include "hands/KeyedDeals.h"
#include "hands/SetKey.h"

namespace tarvo {

namespace {

std::vector<Hand> derivedBoards(std::int32_t event, int boards, const SetKey& key,
                                const std::string& publicValue) {
    KeyedDeals deals(key, publicValue);
    std::vector<Hand> hands;
    hands.reserve(static_cast<std::size_t>(boards));
    for (int board = 1; board <= boards; ++board) {
        Hand hand;
        hand.event = event;
        setBoard(hand, board);
        deals.board(board).writeTo(hand);
        hands.push_back(std::move(hand));
    }
    return hands;
}

Result<Event> eventToDeal(Store& store, std::int32_t number) {
    const auto event = store.events().fetch(number);
    if (!event)
        return FileError::notFound("Event " + std::to_string(number) + " does not exist.");
    if (event->boards > kMaxBoards)
        return FileError::invalidValue(
            "The event \"" + event->name + "\" has " + std::to_string(event->boards) +
            " boards; an event can hold at most 999 boards, as board numbers have three digits.");
    return *event;
}

// Stores the boards in place of the event's earlier ones, with their fingerprints.
Status storeBoards(Store& store, const Event& event, const std::vector<Hand>& boards,
                   std::int32_t today) {
    // Results of deals this event had before are of no use with the new ones.
    if (auto dropped = store.analysis().removeOfEvent(event.event); !dropped)
        return dropped;
    if (auto removed = store.hands().removeOfEvent(event.event); !removed)
        return removed;
    if (auto stored = store.hands().insertAll(boards); !stored)
        return stored;
    const DealSetRecord set{0, event.event, event.name, event.date, "generated", today};
    if (auto recorded = store.dealHistory().record(set, DealFingerprint::ofBoards(boards));
        !recorded)
        return recorded.error();
    return success();
}

}  // namespace

std::optional<SetKeyRecord> keyOfStoredDeals(Store& store, std::int32_t event) {
    auto record = store.setKeys().current(event);
    const auto key = record ? SetKey::fromHex(record->key) : std::nullopt;
    const auto first = store.hands().first(event);
    if (!key || !first)
        return std::nullopt;
    Hand derived = *first;
    KeyedDeals(*key, record->publicValue).board(first->number).writeTo(derived);
    if (derived != *first)
        return std::nullopt;
    return record;
}

Result<int> KeyedHandGenerator::GenerateHands(std::int32_t event) {
    return GenerateHands(event, SetKey::random());
}

Result<int> KeyedHandGenerator::GenerateHands(std::int32_t number, const SetKey& key) {
    auto event = eventToDeal(store_, number);
    if (!event)
        return event.error();
    if (event.value().boards <= 0)
        return 0;
    // The count and the new deals share one write transaction, so that a second program
    // preparing the same event waits and then finds these deals.
    std::optional<Transaction> transaction;
    try {
        transaction.emplace(store_.transaction());
    } catch (const StoreException& e) {
        return toFileError(DataFile::Hand, e);
    }
    if (store_.hands().countOfEvent(number) > 0)
        return FileError::invalidValue("The event \"" + event.value().name +
                                       "\" already has its deals.");

    // The Config counters advance as with every generation, though the deals no longer use them.
    ChaChaRandom stirring;
    if (auto stirred = HandGenerator(store_, stirring).StirRandom(); !stirred)
        return stirred.error();
    const auto boards = derivedBoards(number, event.value().boards, key, "");
    if (auto stored = storeBoards(store_, event.value(), boards, today_); !stored)
        return stored.error();
    SetKeyRecord record;
    record.event = number;
    record.eventName = event.value().name;
    record.key = key.hex();
    record.made = today_;
    if (auto kept = store_.setKeys().replace(record); !kept)
        return kept.error();
    if (auto committed = transaction->commit(); !committed)
        return committed.error();
    return event.value().boards;
}

Result<int> KeyedHandGenerator::MixInPublicValue(std::int32_t number,
                                                 const std::string& publicValue) {
    auto event = eventToDeal(store_, number);
    if (!event)
        return event.error();
    auto record = keyOfStoredDeals(store_, number);
    const auto key = record ? SetKey::fromHex(record->key) : std::nullopt;
    if (!key)
        return FileError::invalidValue("The deals of event \"" + event.value().name +
                                       "\" were not made from a set key of this data folder.");
    if (record->revealed != 0)
        return FileError::invalidValue("The key of event \"" + event.value().name +
                                       "\" has been revealed: a public value can no longer be "
                                       "mixed in.");
    const int count = static_cast<int>(store_.hands().countOfEvent(number));
    const int boards = count > 0 ? count : event.value().boards;
    auto transaction = store_.transaction();
    const auto derived = derivedBoards(number, boards, *key, publicValue);
    if (auto stored = storeBoards(store_, event.value(), derived, today_); !stored)
        return stored.error();
    record->publicValue = publicValue;
    if (auto kept = store_.setKeys().update(*record); !kept)
        return kept.error();
    if (auto committed = transaction.commit(); !committed)
        return committed.error();
    return boards;
}

}  // namespace tarvo
