#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/Result.h"
#include "hands/SealFile.h"

namespace tarvo {

class Store;

// Seals an event's set before play and reveals its key after: the seal and reveal dates are
// kept with the key in the data folder, and the seal text is made from them.
class SetSeal {
  public:
    SetSeal(Store& store, std::int32_t today) : store_(store), today_(today) {}

    // The seal of the event's current key. A public value given that differs from the one the
    // deals have deals the boards again from the same key with it mixed in (refused once the
    // key is revealed). Refuses an event whose deals were not made from a key of this folder.
    Result<SealFile> seal(std::int32_t event, const std::optional<std::string>& publicValue);
    // The seal with the key: the key counts as revealed from now on.
    Result<SealFile> reveal(std::int32_t event);

  private:
    Result<SealFile> sealOf(std::int32_t event, bool withKey);

    Store& store_;
    std::int32_t today_;
};

}  // namespace tarvo
