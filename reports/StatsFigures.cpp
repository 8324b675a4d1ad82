#include "reports/StatsFigures.h"

#include <cmath>
#include <cstdio>

namespace tarvo::reports {

namespace {

// count * scale / divisor, rounded half away from zero; 0 for no divisor.
std::int64_t share(std::int64_t count, std::int64_t scale, std::int64_t divisor) {
    if (divisor <= 0)
        return 0;
    const std::int64_t scaled = count * scale;
    const std::int64_t half = divisor / 2;
    return scaled >= 0 ? (scaled + half) / divisor : -((-scaled + half) / divisor);
}

std::int64_t average(double points, std::int64_t deals) {
    if (deals <= 0)
        return 0;
    return std::llround(points * 1000.0 / static_cast<double>(deals));
}

std::string fixed(std::int64_t scaled, int places) {
    const char* sign = scaled < 0 ? "-" : "";
    const std::int64_t magnitude = scaled < 0 ? -scaled : scaled;
    std::int64_t unit = 1;
    for (int i = 0; i < places; ++i)
        unit *= 10;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%lld.%0*lld", sign,
                  static_cast<long long>(magnitude / unit), places,
                  static_cast<long long>(magnitude % unit));
    return buffer;
}

std::string firstChars(const std::string& text, std::size_t count) {
    return text.substr(0, count);
}

bool blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

StatsFigures StatsFigures::derive(const Stats& stats, const Event& event, std::int32_t today) {
    StatsFigures f;
    f.thisEvent = firstChars(blank(event.description) ? event.name : event.description, 30);
    f.thisDate = event.date != 0 ? event.date : today;
    f.deals = stats.hands;
    f.numbOfHands = static_cast<std::int64_t>(stats.hands) * 4;
    f.shapeCounts = {stats.s4432, stats.s5332, stats.s5431, stats.s5422, stats.s4333,
                     stats.s6322, stats.s6421, stats.s6331, stats.s5521, stats.s4441,
                     stats.s7321, stats.s6430, stats.s5440, stats.s5530, stats.sOther};
    for (std::size_t i = 0; i < f.shapes.size(); ++i)
        f.shapes[i] = share(f.shapeCounts[i], 10000, f.numbOfHands);
    f.lengthCounts = {stats.l5, stats.l6, stats.l7, stats.l8, stats.l9, stats.l10};
    for (std::size_t i = 0; i < f.lengths.size(); ++i)
        f.lengths[i] = share(f.lengthCounts[i], 10000, f.numbOfHands);
    f.totalSingletons =
        static_cast<std::int64_t>(stats.sa) + stats.sk + stats.sq + stats.sj + stats.st + stats.so;
    f.singletonCounts = {stats.sa, stats.sk, stats.sq,         stats.sj,
                         stats.st, stats.so, f.totalSingletons};
    for (std::size_t i = 0; i < f.singletons.size(); ++i)
        f.singletons[i] = share(f.singletonCounts[i], 10000, f.numbOfHands);
    f.voidCount = stats.voids;
    f.voids = share(stats.voids, 10000, f.numbOfHands);
    const double ns = stats.npThis + stats.spThis;
    const double ew = stats.epThis + stats.wpThis;
    f.averages = {average(stats.npThis, f.deals), average(stats.spThis, f.deals),
                  average(ns, f.deals),           average(stats.epThis, f.deals),
                  average(stats.wpThis, f.deals), average(ew, f.deals)};
    f.totals = {
        stats.npThis, static_cast<std::int64_t>(stats.spThis), static_cast<std::int64_t>(ns),
        stats.epThis, static_cast<std::int64_t>(stats.wpThis), static_cast<std::int64_t>(ew)};
    return f;
}

std::string StatsFigures::percentText(std::int64_t hundredths) {
    return fixed(hundredths, 2) + "%";
}

std::string StatsFigures::averageText(std::int64_t thousandths) {
    return fixed(thousandths, 3);
}

}  // namespace tarvo::reports
