/*
 * Makes, parses and prints set keys, and hashes them with libsodium's SHA-256. random() fills 32
 * bytes from libsodium's random source. The commitment hashes the raw key bytes, and mixedWith
 * hashes those bytes together with a public value. Every path into libsodium first calls
 * startSodium.
 */
#include "hands/SetKey.h"

#include <sodium.h>

#include <stdexcept>

namespace tarvo {

namespace {
constexpr std::string_view kHexDigits = "0123456789abcdef";

// sodium_init returns 0 on its first call and 1 after that, so only a negative result is a failure
// and repeated calls do no harm.
void startSodium() {
    if (sodium_init() < 0)
        throw std::runtime_error("The random number generator cannot start.");
}

// Two lower-case digits for each byte, high nibble first: 0xAB gives "ab".
std::string toHex(const std::uint8_t* bytes, std::size_t size) {
    std::string text;
    text.reserve(2 * size);
    for (std::size_t i = 0; i < size; ++i) {
        text += kHexDigits[bytes[i] >> 4];
        text += kHexDigits[bytes[i] & 0x0f];
    }
    return text;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}  // namespace

SetKey SetKey::random() {
    startSodium();
    Bytes bytes;
    randombytes_buf(bytes.data(), bytes.size());
    return SetKey(bytes);
}

// Each pair of digits makes one byte, high digit first: "7F" gives 7 * 16 + 15 = 127.
std::optional<SetKey> SetKey::fromHex(std::string_view hex) {
    if (hex.size() != 2 * kSize)
        return std::nullopt;
    Bytes bytes;
    for (std::size_t i = 0; i < kSize; ++i) {
        const int high = hexValue(hex[2 * i]);
        const int low = hexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return SetKey(bytes);
}

std::string SetKey::hex() const {
    return toHex(bytes_.data(), bytes_.size());
}

std::string SetKey::commitment() const {
    // The commitment is taken over the 32 raw bytes, not over their hex text.
    return sha256Hex(std::string_view(reinterpret_cast<const char*>(bytes_.data()), kSize));
}

SetKey SetKey::mixedWith(std::string_view publicValue) const {
    if (publicValue.empty())
        return *this;
    // The key bytes come first, then the public value's bytes; the hash is 32 bytes, the same as
    // kSize.
    std::string input(reinterpret_cast<const char*>(bytes_.data()), kSize);
    input += publicValue;
    startSodium();
    Bytes mixed;
    crypto_hash_sha256(mixed.data(), reinterpret_cast<const unsigned char*>(input.data()),
                       input.size());
    return SetKey(mixed);
}

std::string sha256Hex(std::string_view bytes) {
    startSodium();
    std::array<std::uint8_t, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size());
    return toHex(digest.data(), digest.size());
}

}  // namespace tarvo
