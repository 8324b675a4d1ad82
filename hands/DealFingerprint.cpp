#include "hands/DealFingerprint.h"

#include <array>

namespace tarvo {

namespace {
constexpr std::string_view kHexDigits = "0123456789abcdef";
}  // namespace

std::string DealFingerprint::of(const Deal& deal) {
    std::array<int, 4> label{-1, -1, -1, -1};
    int labelled = 0;
    std::string text;
    text.reserve(26);
    int digit = 0;
    for (int number = 1; number <= Card::kCount; ++number) {
        const auto seat = static_cast<std::size_t>(deal.holder(*Card::fromNumber(number)));
        if (label[seat] < 0)
            label[seat] = labelled++;
        digit = digit * 4 + label[seat];
        if (number % 2 == 0) {
            text += kHexDigits[static_cast<std::size_t>(digit)];
            digit = 0;
        }
    }
    return text;
}

std::optional<std::string> DealFingerprint::of(const Hand& hand) {
    auto deal = Deal::fromHand(hand);
    if (!deal)
        return std::nullopt;
    return of(deal.value());
}

std::vector<BoardPrint> DealFingerprint::ofBoards(const std::vector<Hand>& hands) {
    std::vector<BoardPrint> prints;
    prints.reserve(hands.size());
    for (const Hand& hand : hands)
        if (auto fingerprint = of(hand))
            prints.push_back({hand.number, std::move(*fingerprint)});
    return prints;
}

std::string canonicalDealFingerprint(const Hand& hand) {
    return DealFingerprint::of(hand).value_or("-");
}

}  // namespace tarvo
