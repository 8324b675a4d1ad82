#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hands/PbnFormat.h"
#include "hands/SealFile.h"
#include "hands/SetKey.h"

namespace tarvo {

// What a check of a deal file against a seal found: nothing when every board is the one the
// key makes. A key that does not match the commitment stops the check at once.
struct SetCheck {
    bool commitmentMatches = false;
    std::vector<std::string> problems;

    bool verified() const { return commitmentMatches && problems.empty(); }
};

// Checks the key against the seal's commitment, the deal file's boards against the seal's
// range, and every board against the deal the key (with the public value: the given one, else
// the seal's) makes of it. Each problem is named: the board, and the first cards that differ.
SetCheck verifySet(const SealFile& seal, const SetKey& key,
                   const std::optional<std::string>& publicValue,
                   const std::vector<PbnBoard>& boards);

}  // namespace tarvo
