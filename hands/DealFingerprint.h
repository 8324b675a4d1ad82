#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/DealHistory.h"
#include "data/Hand.h"
#include "hands/Deal.h"

namespace tarvo {

// What makes two deals the same deal: the four hands, whoever sits where. Cards 1 to 52 are
// labelled 0 to 3 by their hand, hands numbered in the order their lowest card comes, and the
// 52 labels packed two bits each, card 1 first, into 26 hex digits. Rotating or swapping the
// seats, or moving the deal to another board, leaves the fingerprint as it is.
class DealFingerprint {
  public:
    static std::string of(const Deal& deal);
    // Nothing when the stored board holds no readable deal.
    static std::optional<std::string> of(const Hand& hand);
    // The fingerprints of every board that holds a readable deal, in the given order.
    static std::vector<BoardPrint> ofBoards(const std::vector<Hand>& hands);
};

// The fingerprint as the deal log writes it: DealFingerprint::of, "-" for a board that holds
// no readable deal.
std::string canonicalDealFingerprint(const Hand& hand);

}  // namespace tarvo
