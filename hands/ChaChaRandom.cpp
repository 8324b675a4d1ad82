#include "hands/ChaChaRandom.h"

#include <sodium.h>

#include <cstring>
#include <stdexcept>

namespace tarvo {

ChaChaRandom::ChaChaRandom() {
    static_assert(sizeof(key_) == crypto_stream_chacha20_KEYBYTES);
    static_assert(sizeof(nonce_) == crypto_stream_chacha20_NONCEBYTES);
    if (sodium_init() < 0)
        throw std::runtime_error("The random number generator cannot start.");
    randombytes_buf(key_.data(), key_.size());
}

ChaChaRandom::~ChaChaRandom() {
    sodium_memzero(key_.data(), key_.size());
    sodium_memzero(block_.data(), sizeof(block_));
}

void ChaChaRandom::refill() {
    // Each block is the key stream under a fresh nonce, so no block is ever repeated.
    unsigned char nonce[crypto_stream_chacha20_NONCEBYTES];
    std::memcpy(nonce, &nonce_, sizeof(nonce));
    ++nonce_;
    crypto_stream_chacha20(reinterpret_cast<unsigned char*>(block_.data()), sizeof(block_), nonce,
                           key_.data());
    used_ = 0;
}

std::uint32_t ChaChaRandom::next32() {
    if (used_ == kBlockWords)
        refill();
    return block_[used_++];
}

std::uint32_t ChaChaRandom::uniform(std::uint32_t low, std::uint32_t high) {
    const std::uint32_t span = high - low + 1;
    if (span == 0)
        return next32();  // the full 32-bit range
    // Multiply-and-shift with rejection of the short residue class (Lemire): unbiased.
    std::uint64_t product = std::uint64_t{next32()} * span;
    auto fraction = static_cast<std::uint32_t>(product);
    if (fraction < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (fraction < threshold) {
            product = std::uint64_t{next32()} * span;
            fraction = static_cast<std::uint32_t>(product);
        }
    }
    return low + static_cast<std::uint32_t>(product >> 32);
}

}  // namespace tarvo
