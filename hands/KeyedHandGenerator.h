#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/Result.h"
#include "data/SetKeyRecord.h"

namespace tarvo {

class Store;
class SetKey;

// Deals an event's boards from a set key (KeyedDeals) and stores them with the key and the
// set's fingerprints in one transaction: all or nothing.
// The event's current key when its stored boards are the ones that key (with its public value)
// makes; nothing for deals imported, made before keys, or under an event number used again.
std::optional<SetKeyRecord> keyOfStoredDeals(Store& store, std::int32_t event);

class KeyedHandGenerator {
  public:
    // `today` dates the key and the fingerprints.
    KeyedHandGenerator(Store& store, std::int32_t today) : store_(store), today_(today) {}

    // Deals boards 1..EVE:BOARDS of an event that has no deals from a fresh key out of the
    // operating system's random source; a key the event had before is recorded as replaced.
    // Refuses an event with more than 999 boards or one that already has deals. Returns the
    // boards stored.
    Result<int> GenerateHands(std::int32_t event);
    // The same with a given key: tests and benchmarks use it.
    Result<int> GenerateHands(std::int32_t event, const SetKey& key);

    // Deals the event's boards again from its current key with `publicValue` mixed in, and
    // keeps the public value with the key. Refuses an event without a key of its own.
    Result<int> MixInPublicValue(std::int32_t event, const std::string& publicValue);

  private:
    Store& store_;
    std::int32_t today_;
};

}  // namespace tarvo
