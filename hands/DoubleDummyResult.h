#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/BoardAnalysis.h"
#include "data/Hand.h"

namespace tarvo {

// The five strains in the order hand records and PBN list them.
enum class Strain { NoTrump = 0, Spades = 1, Hearts = 2, Diamonds = 3, Clubs = 4 };
inline constexpr std::array<Strain, 5> kStrainOrder{Strain::NoTrump, Strain::Spades, Strain::Hearts,
                                                    Strain::Diamonds, Strain::Clubs};
// Declarers in the order hand records and PBN list them.
inline constexpr std::array<Seat, 4> kDeclarerOrder{Seat::North, Seat::South, Seat::East,
                                                    Seat::West};

// "NT", "S", "H", "D", "C".
std::string_view strainText(Strain strain);

// Tricks each declarer takes in each strain with all four hands in view.
class DoubleDummyTable {
  public:
    int tricks(Seat declarer, Strain strain) const {
        return tricks_[static_cast<std::size_t>(declarer)][static_cast<std::size_t>(strain)];
    }
    void set(Seat declarer, Strain strain, int tricks) {
        tricks_[static_cast<std::size_t>(declarer)][static_cast<std::size_t>(strain)] = tricks;
    }
    // 20 hexadecimal digits: declarers N, S, E, W, each NT, S, H, D, C (PBN DoubleDummyTricks).
    std::string hexText() const;
    // Nothing unless the text is 20 hexadecimal digits of 0 to 13.
    static std::optional<DoubleDummyTable> fromHexText(std::string_view text);

    friend bool operator==(const DoubleDummyTable&, const DoubleDummyTable&) = default;

  private:
    std::array<std::array<int, 5>, 4> tricks_{};
};

// One par contract: made (possibly with overtricks) or a doubled sacrifice going down.
struct ParContract {
    int level = 0;  // 1..7
    Strain strain = Strain::NoTrump;
    std::string seats;  // "N", "E", "S", "W", "NS" or "EW": who can declare it
    int overtricks = 0;
    int undertricks = 0;  // > 0: a doubled sacrifice

    // "4S", "3NT", "5DX": the contract as bid.
    std::string contractText() const;
    // "4S-NS", "4NT-W+1", "5DX-EW-2".
    std::string text() const;
    static std::optional<ParContract> fromText(std::string_view text);

    friend bool operator==(const ParContract&, const ParContract&) = default;
};

// The par of a board for its dealer and vulnerability: score from North-South's view and the
// contracts that give it (none when the board is passed out).
struct ParResult {
    int score = 0;
    std::vector<ParContract> contracts;

    // "NS 420", "NS -100", "NS 0".
    std::string scoreText() const;
    // The contracts' texts separated by ",".
    std::string contractsText() const;
    // "4S-NS, 5DX-EW-2" for people; "Pass" for a passed-out board.
    std::string readableContracts() const;

    friend bool operator==(const ParResult&, const ParResult&) = default;
};

// The analysis of one board.
struct BoardResult {
    int board = 0;
    DoubleDummyTable table;
    ParResult par;

    BoardAnalysis toStored(std::int32_t event, const std::string& deal) const;
    // Nothing when the stored texts are not readable.
    static std::optional<BoardResult> fromStored(const BoardAnalysis& stored);

    friend bool operator==(const BoardResult&, const BoardResult&) = default;
};

// The fingerprint a stored result keeps of its deal: the four seat strings.
std::string dealFingerprint(const Hand& hand);

}  // namespace tarvo
