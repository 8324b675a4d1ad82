#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// The 32-byte key a set of deals is derived from (see docs/verifiable-deals.md). Made from the
// operating system's random source; written as 64 lower-case hex digits.
class SetKey {
  public:
    static constexpr std::size_t kSize = 32;
    using Bytes = std::array<std::uint8_t, kSize>;

    explicit SetKey(const Bytes& bytes) : bytes_(bytes) {}

    // A fresh key; throws std::runtime_error when the cryptographic library cannot start.
    static SetKey random();
    // Exactly 64 hex digits (either case); nothing otherwise.
    static std::optional<SetKey> fromHex(std::string_view hex);

    const Bytes& bytes() const { return bytes_; }
    std::string hex() const;
    // SHA-256 of the key's bytes, in hex: what a seal publishes before the key is revealed.
    std::string commitment() const;
    // The key the deals come from: this key itself without a public value, else
    // SHA-256(key bytes || public value as UTF-8).
    SetKey mixedWith(std::string_view publicValue) const;

    friend bool operator==(const SetKey&, const SetKey&) = default;

  private:
    Bytes bytes_;
};

// Lower-case hex of SHA-256 over the bytes.
std::string sha256Hex(std::string_view bytes);

}  // namespace tarvo
