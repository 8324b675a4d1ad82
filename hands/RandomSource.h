#pragma once

#include <cstdint>

namespace tarvo {

// Uniform random integers for the deal generator. Tests put a predictable source in its place.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A uniform integer in low..high inclusive; low <= high.
    virtual std::uint32_t uniform(std::uint32_t low, std::uint32_t high) = 0;
};

}  // namespace tarvo
