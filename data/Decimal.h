#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// A fixed-point number as the packed-decimal fields hold it: `places` digits after the point,
// kept as a scaled integer so that no digit is lost to binary rounding.
class Decimal {
  public:
    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t scaled, int places) : scaled_(scaled), places_(places) {}

    static Decimal fromWhole(std::int64_t whole, int places);
    // Parses "12", "12.5", "-3.25"; nullopt when the text is not a number with at most
    // `places` decimals.
    static std::optional<Decimal> parse(std::string_view text, int places);

    std::int64_t scaled() const { return scaled_; }
    int places() const { return places_; }
    double toDouble() const;
    std::string toString() const;  // always shows `places` decimals
    // True when the value has at most `digits` digits in all (`places` of them decimals).
    bool fits(int digits) const;

    friend bool operator==(const Decimal&, const Decimal&) = default;

  private:
    std::int64_t scaled_ = 0;
    int places_ = 0;
};

}  // namespace tarvo
