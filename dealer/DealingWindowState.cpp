#include "dealer/DealingWindowState.h"

#include <algorithm>

namespace tarvo {

void DealingWindowState::setCounter(Seat seat, int value, DealerEffects& out) {
    int& counter = counters_[static_cast<std::size_t>(seat)];
    if (counter == value)
        return;
    counter = value;
    out.push_back(CounterChanged{seat, value});
}

void DealingWindowState::resetCounters(DealerEffects& out) {
    for (Seat seat : kRecordSeatOrder)
        setCounter(seat, 0, out);
}

bool DealingWindowState::allCountersAre(int value) const {
    return std::all_of(counters_.begin(), counters_.end(), [value](int c) { return c == value; });
}

void DealingWindowState::setStatus(const std::string& text, DealerEffects& out) {
    if (status_ == text)
        return;
    status_ = text;
    out.push_back(StatusChanged{text});
}

void DealingWindowState::setSummary(const std::string& text, DealerEffects& out) {
    if (summary_ == text)
        return;
    summary_ = text;
    out.push_back(SummaryChanged{text});
}

}  // namespace tarvo
