#pragma once

#include <cstdint>

namespace kalendo {

// Source of "today" and "now". Times count hundredths of a second from midnight plus one, so
// 1 is 00:00:00.00 and 8,640,000 is 23:59:59.99.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int32_t today() const = 0;
    virtual std::int32_t now() const = 0;
};

// The local date and time of the machine.
class SystemClock : public Clock {
  public:
    std::int32_t today() const override;
    std::int32_t now() const override;
};

}  // namespace kalendo
