#pragma once

#include <array>
#include <cstdint>

#include "hands/RandomSource.h"

namespace tarvo {

// Cryptographic random integers: a ChaCha20 key stream keyed once from the operating system's
// generator, so that no deal can be predicted from earlier ones. Ranges are sampled without
// bias by rejection. Throws std::runtime_error when the cryptographic library cannot start.
class ChaChaRandom : public RandomSource {
  public:
    ChaChaRandom();
    ~ChaChaRandom() override;
    ChaChaRandom(const ChaChaRandom&) = delete;
    ChaChaRandom& operator=(const ChaChaRandom&) = delete;

    std::uint32_t uniform(std::uint32_t low, std::uint32_t high) override;
    std::uint32_t next32();

  private:
    void refill();

    static constexpr std::size_t kBlockWords = 1024;
    std::array<std::uint8_t, 32> key_{};
    std::uint64_t nonce_ = 0;
    std::array<std::uint32_t, kBlockWords> block_{};
    std::size_t used_ = kBlockWords;
};

}  // namespace tarvo
