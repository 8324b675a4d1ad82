#include "data/Decimal.h"

#include <cstdlib>

namespace tarvo {

namespace {
std::int64_t powerOfTen(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}
}  // namespace

Decimal Decimal::fromWhole(std::int64_t whole, int places) {
    return Decimal(whole * powerOfTen(places), places);
}

std::optional<Decimal> Decimal::parse(std::string_view text, int places) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    std::int64_t whole = 0, fraction = 0;
    int fractionDigits = 0;
    bool seenPoint = false, seenDigit = false;
    for (char c : text) {
        if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            seenDigit = true;
            if (seenPoint) {
                if (++fractionDigits > places)
                    return std::nullopt;
                fraction = fraction * 10 + (c - '0');
            } else {
                whole = whole * 10 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    std::int64_t scaled =
        whole * powerOfTen(places) + fraction * powerOfTen(places - fractionDigits);
    return Decimal(negative ? -scaled : scaled, places);
}

double Decimal::toDouble() const {
    return static_cast<double>(scaled_) / static_cast<double>(powerOfTen(places_));
}

std::string Decimal::toString() const {
    std::int64_t magnitude = std::llabs(scaled_);
    std::int64_t unit = powerOfTen(places_);
    std::string text = std::to_string(magnitude / unit);
    if (places_ > 0) {
        std::string fraction = std::to_string(magnitude % unit);
        text += '.' + std::string(places_ - fraction.size(), '0') + fraction;
    }
    return scaled_ < 0 ? '-' + text : text;
}

bool Decimal::fits(int digits) const {
    return std::llabs(scaled_) < powerOfTen(digits);
}

}  // namespace tarvo
