#include "dealer/DealLogEntry.h"

#include <time.h>

#include <cstdio>
#include <vector>

#include "hands/DealFingerprint.h"

namespace tarvo {

namespace {

constexpr std::array<BoardOutcome, 5> kOutcomes{BoardOutcome::Dealt, BoardOutcome::Failed,
                                                BoardOutcome::Stopped, BoardOutcome::Refused,
                                                BoardOutcome::MachineLost};
constexpr std::string_view kVirtual = "virtual";
constexpr std::string_view kMachine = "machine";

// Counters are written by compass seat: N, E, S, W.
constexpr std::array<Seat, 4> kCompass{Seat::North, Seat::East, Seat::South, Seat::West};
constexpr std::string_view kCompassLetters = "NESW";

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        std::size_t tab = line.find('\t', from);
        parts.push_back(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
        if (tab == std::string_view::npos)
            return parts;
        from = tab + 1;
    }
}

std::optional<int> number(std::string_view text, int low, int high) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != text.npos)
        return std::nullopt;
    int value = std::stoi(std::string(text));
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

bool isTime(std::string_view text) {
    constexpr std::string_view shape = "00/00/0000 00:00:00";
    if (text.size() != shape.size())
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == '0' ? !digit : text[i] != shape[i])
            return false;
    }
    return true;
}

// DealFingerprint's 26 hex digits, or "-" for a board that held no readable deal.
bool isFingerprint(std::string_view text) {
    return text == "-" ||
           (text.size() == 26 && text.find_first_not_of("0123456789abcdef") == text.npos);
}

std::string counterText(const std::array<int, 4>& counters) {
    std::string text;
    for (std::size_t i = 0; i < kCompass.size(); ++i) {
        text += (i ? " " : "") + std::string(1, kCompassLetters[i]) +
                std::to_string(counters[static_cast<std::size_t>(kCompass[i])]);
    }
    return text;
}

std::optional<std::array<int, 4>> countersOf(std::string_view text) {
    std::array<int, 4> counters{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < kCompass.size(); ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != ' ')
                return std::nullopt;
            ++at;
        }
        if (at >= text.size() || text[at] != kCompassLetters[i])
            return std::nullopt;
        std::size_t end = text.find(' ', ++at);
        if (end == text.npos)
            end = text.size();
        auto value = number(text.substr(at, end - at), 0, 99);
        if (!value)
            return std::nullopt;
        counters[static_cast<std::size_t>(kCompass[i])] = *value;
        at = end;
    }
    if (at != text.size())
        return std::nullopt;
    return counters;
}

}  // namespace

DealLogEntry DealLogEntry::of(const BoardEnded& ended, const Hand& hand, bool virtualMachine,
                              std::chrono::system_clock::time_point when) {
    DealLogEntry entry;
    entry.time = timeText(when);
    entry.event = hand.event;
    entry.board = ended.number;
    entry.fingerprint = canonicalDealFingerprint(hand);
    entry.counters = ended.counters;
    entry.outcome = ended.outcome;
    entry.virtualMachine = virtualMachine;
    return entry;
}

std::string DealLogEntry::timeText(std::chrono::system_clock::time_point when) {
    time_t seconds = std::chrono::system_clock::to_time_t(when);
    struct tm local {};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mday,
                  local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min,
                  local.tm_sec);
    return text;
}

std::string DealLogEntry::outcomeName(BoardOutcome outcome) {
    switch (outcome) {
        case BoardOutcome::Dealt:
            return "dealt";
        case BoardOutcome::Failed:
            return "failed";
        case BoardOutcome::Stopped:
            return "stopped";
        case BoardOutcome::Refused:
            return "refused";
        case BoardOutcome::MachineLost:
            return "machine-lost";
    }
    return "failed";
}

std::string DealLogEntry::toLine() const {
    return time + "\t" + std::to_string(event) + "\t" + std::to_string(board) + "\t" + fingerprint +
           "\t" + counterText(counters) + "\t" + outcomeName(outcome) + "\t" +
           std::string(virtualMachine ? kVirtual : kMachine);
}

std::optional<DealLogEntry> DealLogEntry::fromLine(std::string_view line) {
    auto parts = fields(line);
    if (parts.size() != 7 || !isTime(parts[0]) || !isFingerprint(parts[3]))
        return std::nullopt;
    auto event = number(parts[1], 1, 32767);
    auto board = number(parts[2], 1, 999);
    auto counters = countersOf(parts[4]);
    if (!event || !board || !counters || (parts[6] != kVirtual && parts[6] != kMachine))
        return std::nullopt;
    DealLogEntry entry;
    bool known = false;
    for (BoardOutcome outcome : kOutcomes) {
        if (parts[5] == outcomeName(outcome)) {
            entry.outcome = outcome;
            known = true;
        }
    }
    if (!known)
        return std::nullopt;
    entry.time = std::string(parts[0]);
    entry.event = *event;
    entry.board = *board;
    entry.fingerprint = std::string(parts[3]);
    entry.counters = *counters;
    entry.virtualMachine = parts[6] == kVirtual;
    return entry;
}

std::string DealLogEntry::toText() const {
    char head[64];
    std::snprintf(head, sizeof head, "%s  event %-5d board %-3d  ", time.c_str(), event, board);
    char tail[64];
    std::snprintf(tail, sizeof tail, "  %-12s %-7s  ", outcomeName(outcome).c_str(),
                  virtualMachine ? "virtual" : "machine");
    return head + counterText(counters) + tail + fingerprint;
}

}  // namespace tarvo
