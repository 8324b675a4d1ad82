/*
 * Builds an event's seal from the data folder. The set-key record of the event's stored deals
 * gives the key, the public value and the dates, and the event and its first and last hands give
 * the name and the board range. seal and reveal first stamp any day numbers still at zero in that
 * record and save it. Both then build the text through sealOf, so a date once stored is kept on
 * later calls.
 */
#include "hands/SetSeal.h"

#include "data/DayNumber.h"
#include "data/Store.h"
#include "hands/KeyedHandGenerator.h"
#include "hands/KeyedDeals.h"
#include "hands/SetKey.h"

namespace tarvo {

namespace {
FileError noKey(const Event& event) {
    return FileError::invalidValue(
        "The deals of event " + std::to_string(event.event) + " (\"" + event.name +
        "\") were not made from a set key of this data folder, so they cannot be sealed. "
        "Imported deals, and deals made before set keys, are not sealed.");
}
}  // namespace

Result<SealFile> SetSeal::sealOf(std::int32_t number, bool withKey) {
    const auto event = store_.events().fetch(number);
    if (!event)
        return FileError::notFound("Event " + std::to_string(number) + " does not exist.");
    const auto record = keyOfStoredDeals(store_, number);
    // A missing record, an unreadable stored key and an event without hands all lead to the same
    // refusal.
    const auto key = record ? SetKey::fromHex(record->key) : std::nullopt;
    const auto first = store_.hands().first(number);
    const auto last = store_.hands().last(number);
    if (!key || !first || !last)
        return noKey(*event);
    SealFile seal;
    seal.eventName = event->name;
    seal.firstBoard = first->number;
    seal.lastBoard = last->number;
    seal.algorithm = std::string(KeyedDeals::kAlgorithm);
    seal.commitment = key->commitment();
    if (!record->publicValue.empty())
        seal.publicValue = record->publicValue;
    // A record that has not been stamped yet shows today's date.
    seal.sealed = DayNumber::format(record->sealed ? record->sealed : today_);
    if (withKey) {
        seal.key = key->hex();
        seal.revealed = DayNumber::format(record->revealed ? record->revealed : today_);
    }
    return seal;
}

Result<SealFile> SetSeal::seal(std::int32_t number, const std::optional<std::string>& publicValue) {
    auto record = keyOfStoredDeals(store_, number);
    // Only a public value that differs from the stored one deals the boards again. The record is
    // read anew afterwards so that the seal shows what the generator stored.
    if (record && publicValue && *publicValue != record->publicValue) {
        if (auto mixed = KeyedHandGenerator(store_, today_).MixInPublicValue(number, *publicValue);
            !mixed)
            return mixed.error();
        record = keyOfStoredDeals(store_, number);
    }
    if (record && record->sealed == 0) {
        record->sealed = today_;
        if (auto kept = store_.setKeys().update(*record); !kept)
            return kept.error();
    }
    // Once the key has a reveal date, every later seal carries the key too. When there is no
    // record, sealOf reports the missing event or key.
    return sealOf(number, record && record->revealed != 0);
}

Result<SealFile> SetSeal::reveal(std::int32_t number) {
    auto record = keyOfStoredDeals(store_, number);
    // The seal date is stamped too, so a revealed key never lacks one. The record is saved only
    // when a date changed.
    if (record && (record->sealed == 0 || record->revealed == 0)) {
        if (record->sealed == 0)
            record->sealed = today_;
        if (record->revealed == 0)
            record->revealed = today_;
        if (auto kept = store_.setKeys().update(*record); !kept)
            return kept.error();
    }
    return sealOf(number, true);
}

}  // namespace tarvo
