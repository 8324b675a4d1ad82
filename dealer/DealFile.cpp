#include "dealer/DealFile.h"

#include <array>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace tarvo {

namespace {

constexpr std::size_t kBriRecord = 128;
constexpr std::string_view kRanks = "23456789TJQKA";
// PBN lists each hand's suits spades first; suit numbers run clubs 1 to spades 4.
constexpr std::array<int, 4> kPbnSuits{4, 3, 2, 1};
// PBN seats clockwise from North.
constexpr std::array<Seat, 4> kClockwise{Seat::North, Seat::East, Seat::South, Seat::West};

std::size_t index(Seat seat) {
    return static_cast<std::size_t>(seat);
}

std::vector<int> briSeat(const std::string& record, std::size_t offset) {
    std::vector<int> cards;
    for (std::size_t i = offset; i < offset + 26; i += 2) {
        std::string digits = record.substr(i, 2);
        if (!std::isdigit(static_cast<unsigned char>(digits[0])) ||
            !std::isdigit(static_cast<unsigned char>(digits[1]))) {
            throw std::runtime_error("BRI record holds \"" + digits + "\" where a card belongs");
        }
        cards.push_back(53 - std::stoi(digits));
    }
    return cards;
}

std::vector<int> pbnHand(const std::string& text) {
    std::vector<int> cards;
    std::size_t suit = 0;
    for (char c : text) {
        if (c == '.') {
            ++suit;
        } else if (c != '-') {
            auto rank = kRanks.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
            if (rank == std::string_view::npos || suit > 3) {
                throw std::runtime_error("PBN deal holds \"" + text + "\"");
            }
            cards.push_back(13 * (kPbnSuits[suit] - 1) + static_cast<int>(rank) + 1);
        }
    }
    return cards;
}

std::string pbnHandOf(const std::string& seatCards) {
    std::array<std::string, 4> suits;
    for (std::size_t i = 0; i + 1 < seatCards.size(); i += 2) {
        int card = std::stoi(seatCards.substr(i, 2));
        int suit = (card - 1) / 13 + 1;
        suits[static_cast<std::size_t>(4 - suit)].insert(0, 1, kRanks[(card - 1) % 13]);
    }
    return suits[0] + "." + suits[1] + "." + suits[2] + "." + suits[3];
}

}  // namespace

std::vector<FileBoard> DealFile::read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path.string());
    std::stringstream content;
    content << in.rdbuf();
    std::string text = content.str();
    if (text.find("[Deal") != std::string::npos)
        return parsePbn(text);
    return parseBri(text);
}

std::vector<FileBoard> DealFile::parseBri(const std::string& content) {
    std::vector<FileBoard> boards;
    for (std::size_t at = 0; at + 78 <= content.size(); at += kBriRecord) {
        std::string record = content.substr(at, kBriRecord);
        std::array<std::vector<int>, 4> seats;
        seats[index(Seat::North)] = briSeat(record, 0);
        seats[index(Seat::East)] = briSeat(record, 26);
        seats[index(Seat::South)] = briSeat(record, 52);
        std::array<bool, 53> held{};
        for (const auto& seat : seats)
            for (int card : seat)
                if (card >= 1 && card <= 52)
                    held[static_cast<std::size_t>(card)] = true;
        for (int card = 1; card <= 52; ++card)
            if (!held[static_cast<std::size_t>(card)])
                seats[index(Seat::West)].push_back(card);
        boards.push_back({static_cast<int>(boards.size()) + 1, PocketTable::fromSeatCards(seats)});
    }
    return boards;
}

std::vector<FileBoard> DealFile::parsePbn(const std::string& content) {
    static const std::regex tag(R"re(\[(Board|Deal)\s+"([^"]*)"\])re");
    std::vector<FileBoard> boards;
    int board = 0;
    for (auto it = std::sregex_iterator(content.begin(), content.end(), tag);
         it != std::sregex_iterator(); ++it) {
        std::string name = (*it)[1].str(), value = (*it)[2].str();
        if (name == "Board") {
            board = std::atoi(value.c_str());
            continue;
        }
        std::size_t first = std::string("NESW").find(value.empty() ? '?' : value[0]);
        if (first == std::string::npos || value.size() < 2 || value[1] != ':') {
            throw std::runtime_error("PBN deal \"" + value + "\" names no first seat");
        }
        std::istringstream hands(value.substr(2));
        std::array<std::vector<int>, 4> seats;
        std::string hand;
        for (std::size_t i = 0; i < 4 && hands >> hand; ++i) {
            seats[index(kClockwise[(first + i) % 4])] = pbnHand(hand);
        }
        int number = board > 0 ? board : static_cast<int>(boards.size()) + 1;
        boards.push_back({number, PocketTable::fromSeatCards(seats)});
        board = 0;
    }
    return boards;
}

void DealFile::writePbn(const std::filesystem::path& path, const std::vector<Hand>& hands) {
    std::ofstream out(path);
    for (const Hand& hand : hands) {
        out << "[Board \"" << hand.number << "\"]\n[Deal \"N:";
        for (std::size_t i = 0; i < kClockwise.size(); ++i) {
            out << (i ? " " : "") << pbnHandOf(hand.cards(kClockwise[i]));
        }
        out << "\"]\n\n";
    }
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace tarvo
