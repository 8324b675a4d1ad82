#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/Hand.h"
#include "dealer/DealerEffect.h"

namespace tarvo {

// What one dealing window keeps between boards: counters, retry count, stop request, the
// port-open flag and the two message lines. Every change is reported as an effect.
class DealingWindowState {
  public:
    int counter(Seat seat) const { return counters_[static_cast<std::size_t>(seat)]; }
    void setCounter(Seat seat, int value, DealerEffects& out);
    void resetCounters(DealerEffects& out);
    bool allCountersAre(int value) const;

    const std::string& status() const { return status_; }
    const std::string& summary() const { return summary_; }
    void setStatus(const std::string& text, DealerEffects& out);
    void setSummary(const std::string& text, DealerEffects& out);

    int RetryCount = 0;
    bool StopRequested = false;
    bool portOpen = false;
    bool failed = false;

  private:
    std::array<int, 4> counters_{};
    std::string status_;
    std::string summary_;
};

}  // namespace tarvo
