#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "data/Store.h"
#include "hands/Deal.h"
#include "hands/RandomSource.h"
#include "tests/support/TempFolder.h"

namespace tarvo::testing {

// Always the top of the range: the shuffle then leaves every card in its place, so board
// after board North holds the clubs, South the diamonds, West the hearts, East the spades.
class TopOfRange : public RandomSource {
  public:
    std::uint32_t uniform(std::uint32_t, std::uint32_t high) override {
        ++draws;
        return high;
    }
    std::int64_t draws = 0;
};

// A repeatable stream (SplitMix64), for varied deals that tests can reproduce.
class RepeatableRandom : public RandomSource {
  public:
    explicit RepeatableRandom(std::uint64_t seed) : state_(seed) {}
    std::uint32_t uniform(std::uint32_t low, std::uint32_t high) override {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return low + static_cast<std::uint32_t>(z % (std::uint64_t{high} - low + 1));
    }

  private:
    std::uint64_t state_;
};

// A store in a fresh temporary folder.
class StoreFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        auto opened = Store::open(folder.path());
        ASSERT_TRUE(opened.ok()) << opened.error().text;
        store = std::move(opened).value();
    }

    std::int32_t addEvent(const std::string& name, std::int32_t boards) {
        Event event;
        event.category = 1;
        event.name = name;
        event.boards = boards;
        auto stored = store->events().insert(event);
        EXPECT_TRUE(stored.ok()) << stored.error().text;
        return stored.ok() ? stored.value().event : 0;
    }

    TempFolder folder;
    std::unique_ptr<Store> store;
};

// The deal in which North holds the clubs, South the diamonds, West the hearts, East the
// spades.
inline Deal suitPerSeatDeal() {
    DealBuilder builder;
    const Seat holders[] = {Seat::North, Seat::South, Seat::West, Seat::East};
    for (int number = 1; number <= Card::kCount; ++number)
        builder.place(holders[(number - 1) / 13], *Card::fromNumber(number));
    return builder.build().value();
}

}  // namespace tarvo::testing
