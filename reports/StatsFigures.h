#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/Event.h"
#include "data/Stats.h"

namespace tarvo::reports {

// The values the statistics report derives from the stats record before printing. Shares are
// of hands (four a deal), kept in hundredths of a percent; averages are points a deal, kept in
// thousandths; both rounded half away from zero. With no deals every share and average is 0.
struct StatsFigures {
    std::string thisEvent;      // description, else name, first 30 characters
    std::int32_t thisDate = 0;  // event date, else today
    std::int64_t deals = 0;
    std::int64_t numbOfHands = 0;
    std::array<std::int64_t, 15> shapeCounts{};
    std::array<std::int64_t, 15> shapes{};  // SHAPE1..15, hundredths of a percent
    std::array<std::int64_t, 6> lengthCounts{};
    std::array<std::int64_t, 6> lengths{};  // LEN1..6
    std::int64_t totalSingletons = 0;
    std::array<std::int64_t, 7> singletonCounts{};  // aces .. other, total
    std::array<std::int64_t, 7> singletons{};       // SING1..7
    std::int64_t voidCount = 0;
    std::int64_t voids = 0;
    // Averages NP, SP, NS, EP, WP, EW in thousandths; totals in points.
    std::array<std::int64_t, 6> averages{};
    std::array<std::int64_t, 6> totals{};

    static StatsFigures derive(const Stats& stats, const Event& event, std::int32_t today);

    static std::string percentText(std::int64_t hundredths);   // "25.00%"
    static std::string averageText(std::int64_t thousandths);  // "10.000"
};

}  // namespace tarvo::reports
