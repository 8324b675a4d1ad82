#include "hands/DealFingerprint.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace tarvo {

namespace {

// One seat's cards as sorted two-digit numbers ("01" .. "52"), so that a record's order does
// not matter.
std::string cardSet(const std::string& cards) {
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i + 1 < cards.size(); i += 2)
        pairs.push_back(cards.substr(i, 2));
    std::sort(pairs.begin(), pairs.end());
    std::string set;
    for (const auto& pair : pairs)
        set += pair;
    return set;
}

}  // namespace

std::string canonicalDealFingerprint(const Hand& hand) {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    std::array<std::string, 4> sets;
    for (std::size_t i = 0; i < sets.size(); ++i)
        sets[i] = cardSet(hand.cards(kRecordSeatOrder[i]));
    std::sort(sets.begin(), sets.end());
    std::string text;
    for (const auto& set : sets)
        text += set + "/";
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size());
    std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    return std::string(hex.data());
}

}  // namespace tarvo
