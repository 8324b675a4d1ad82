#include "hands/Card.h"

namespace tarvo {

std::optional<Card> Card::fromNumber(int number) {
    if (number < 1 || number > kCount)
        return std::nullopt;
    return Card(number);
}

std::optional<Card> Card::fromText(std::string_view twoDigits) {
    if (twoDigits.size() != 2)
        return std::nullopt;
    const char tens = twoDigits[0];
    const char units = twoDigits[1];
    if (tens < '0' || tens > '9' || units < '0' || units > '9')
        return std::nullopt;
    return fromNumber((tens - '0') * 10 + (units - '0'));
}

std::optional<Card> Card::fromRankChar(Suit suit, char rank) {
    if (rank >= 'a' && rank <= 'z')
        rank = static_cast<char>(rank - 'a' + 'A');
    const auto at = kRankChars.find(rank);
    if (at == std::string_view::npos)
        return std::nullopt;
    return Card((static_cast<int>(suit) - 1) * kRanks + static_cast<int>(at) + 1);
}

std::optional<Card> Card::fromFileNumber(int fileNumber) {
    if (fileNumber < 1 || fileNumber > kCount)
        return std::nullopt;
    return Card(kCount + 1 - fileNumber);
}

std::string Card::text() const {
    std::string out;
    appendText(out);
    return out;
}

std::string Card::name() const {
    static constexpr std::string_view kRankNames[] = {"two",   "three", "four", "five", "six",
                                                      "seven", "eight", "nine", "ten",  "jack",
                                                      "queen", "king",  "ace"};
    static constexpr std::string_view kSuitNames[] = {"clubs", "diamonds", "hearts", "spades"};
    return std::string(kRankNames[rank() - 1]) + " of " +
           std::string(kSuitNames[static_cast<int>(suit()) - 1]);
}

void Card::appendText(std::string& out) const {
    appendTwoDigits(out, number_);
}

void appendTwoDigits(std::string& out, int value) {
    out.push_back(static_cast<char>('0' + value / 10 % 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace tarvo
