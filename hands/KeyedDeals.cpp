#include "hands/KeyedDeals.h"

#include <sodium.h>

#include <stdexcept>

namespace tarvo {

namespace {
constexpr std::uint64_t kRange = std::uint64_t{1} << 32;
constexpr std::array<Seat, 4> kDealtOrder{Seat::North, Seat::East, Seat::South, Seat::West};
}  // namespace

KeyedDeals::KeyedDeals(const SetKey& key, std::string_view publicValue)
    : key_(key.mixedWith(publicValue)) {
    static_assert(sizeof(nonce_) == crypto_stream_chacha20_ietf_NONCEBYTES);
    static_assert(SetKey::kSize == crypto_stream_chacha20_ietf_KEYBYTES);
    if (sodium_init() < 0)
        throw std::runtime_error("The random number generator cannot start.");
}

KeyedDeals::~KeyedDeals() {
    sodium_memzero(stream_.data(), stream_.size());
}

void KeyedDeals::fillBlocks() {
    stream_.fill(0);
    crypto_stream_chacha20_ietf_xor_ic(stream_.data(), stream_.data(), stream_.size(),
                                       nonce_.data(), counter_, key_.bytes().data());
    counter_ += kBlocks;
    used_ = 0;
}

std::uint32_t KeyedDeals::nextWord() {
    if (used_ == kWords)
        fillBlocks();
    const std::uint8_t* at = stream_.data() + 4 * used_++;
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
           std::uint32_t{at[3]} << 24;
}

const std::array<std::uint8_t, 52>& KeyedDeals::shuffle(int board) {
    // The nonce is the board number, little-endian, in its first four bytes.
    nonce_.fill(0);
    const auto number = static_cast<std::uint32_t>(board);
    for (std::size_t i = 0; i < 4; ++i)
        nonce_[i] = static_cast<std::uint8_t>(number >> (8 * i));
    counter_ = 0;
    used_ = kWords;

    for (std::size_t i = 0; i < deck_.size(); ++i)
        deck_[i] = static_cast<std::uint8_t>(i + 1);
    for (std::size_t i = deck_.size() - 1; i >= 1; --i) {
        const std::uint64_t n = i + 1;
        const std::uint64_t limit = kRange - kRange % n;  // whole multiples of n
        std::uint64_t word = nextWord();
        while (word >= limit)
            word = nextWord();
        std::swap(deck_[i], deck_[static_cast<std::size_t>(word % n)]);
    }
    return deck_;
}

Deal KeyedDeals::board(int board) {
    const auto& cards = shuffle(board);
    DealBuilder builder;
    for (std::size_t i = 0; i < cards.size(); ++i)
        (void)builder.place(kDealtOrder[i / 13], *Card::fromNumber(cards[i]));
    return std::move(builder.build()).value();
}

}  // namespace tarvo
