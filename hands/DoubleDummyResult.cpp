#include "hands/DoubleDummyResult.h"

#include <charconv>

namespace tarvo {

namespace {
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<Strain> strainOf(std::string_view text) {
    for (Strain strain : kStrainOrder)
        if (strainText(strain) == text)
            return strain;
    return std::nullopt;
}
}  // namespace

std::string_view strainText(Strain strain) {
    static constexpr std::array<std::string_view, 5> kTexts{"NT", "S", "H", "D", "C"};
    return kTexts[static_cast<std::size_t>(strain)];
}

std::string DoubleDummyTable::hexText() const {
    std::string text;
    for (Seat declarer : kDeclarerOrder)
        for (Strain strain : kStrainOrder)
            text.push_back(kHexDigits[static_cast<std::size_t>(tricks(declarer, strain))]);
    return text;
}

std::optional<DoubleDummyTable> DoubleDummyTable::fromHexText(std::string_view text) {
    if (text.size() != kDeclarerOrder.size() * kStrainOrder.size())
        return std::nullopt;
    DoubleDummyTable table;
    std::size_t at = 0;
    for (Seat declarer : kDeclarerOrder) {
        for (Strain strain : kStrainOrder) {
            const int value = hexValue(text[at++]);
            if (value < 0 || value > 13)
                return std::nullopt;
            table.set(declarer, strain, value);
        }
    }
    return table;
}

std::string ParContract::contractText() const {
    return std::to_string(level) + std::string(strainText(strain)) + (undertricks > 0 ? "X" : "");
}

std::string ParContract::text() const {
    std::string out = contractText() + "-" + seats;
    if (undertricks > 0)
        out += "-" + std::to_string(undertricks);
    else if (overtricks > 0)
        out += "+" + std::to_string(overtricks);
    return out;
}

std::optional<ParContract> ParContract::fromText(std::string_view text) {
    ParContract contract;
    if (text.size() < 4 || text[0] < '1' || text[0] > '7')
        return std::nullopt;
    contract.level = text[0] - '0';
    const auto dash = text.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    std::string_view strain = text.substr(1, dash - 1);
    const bool doubled = !strain.empty() && strain.back() == 'X';
    if (doubled)
        strain.remove_suffix(1);
    const auto parsedStrain = strainOf(strain);
    if (!parsedStrain)
        return std::nullopt;
    contract.strain = *parsedStrain;
    std::string_view rest = text.substr(dash + 1);
    const auto sign = rest.find_first_of("+-");
    contract.seats = std::string(rest.substr(0, sign));
    if (contract.seats != "N" && contract.seats != "E" && contract.seats != "S" &&
        contract.seats != "W" && contract.seats != "NS" && contract.seats != "EW")
        return std::nullopt;
    if (sign != std::string_view::npos) {
        const auto count = number(rest.substr(sign + 1));
        if (!count || *count < 1 || *count > 13)
            return std::nullopt;
        (rest[sign] == '+' ? contract.overtricks : contract.undertricks) = *count;
    }
    if (doubled != (contract.undertricks > 0))
        return std::nullopt;
    return contract;
}

std::string ParResult::scoreText() const {
    return "NS " + std::to_string(score);
}

std::string ParResult::contractsText() const {
    std::string out;
    for (const ParContract& contract : contracts) {
        if (!out.empty())
            out += ",";
        out += contract.text();
    }
    return out;
}

std::string ParResult::readableContracts() const {
    if (contracts.empty())
        return "Pass";
    std::string out;
    for (const ParContract& contract : contracts) {
        if (!out.empty())
            out += ", ";
        out += contract.text();
    }
    return out;
}

BoardAnalysis BoardResult::toStored(std::int32_t event, const std::string& deal) const {
    return BoardAnalysis{event, board, deal, table.hexText(), par.score, par.contractsText()};
}

std::optional<BoardResult> BoardResult::fromStored(const BoardAnalysis& stored) {
    auto table = DoubleDummyTable::fromHexText(stored.tricks);
    if (!table)
        return std::nullopt;
    BoardResult result;
    result.board = stored.number;
    result.table = *table;
    result.par.score = stored.parScore;
    std::string_view rest = stored.parContracts;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        auto contract = ParContract::fromText(rest.substr(0, comma));
        if (!contract)
            return std::nullopt;
        result.par.contracts.push_back(*contract);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return result;
}

std::string dealFingerprint(const Hand& hand) {
    return hand.north + hand.south + hand.west + hand.east;
}

}  // namespace tarvo
