#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "hands/Deal.h"
#include "hands/DoubleDummyResult.h"

namespace tarvo {

// The table of one deal, or why it could not be solved.
struct SolvedDeal {
    std::optional<DoubleDummyTable> table;
    std::string problem;
};

// Solves double-dummy tables, several deals at a time. A seam: tests put a solver in front
// that fails chosen deals.
class DoubleDummySolver {
  public:
    virtual ~DoubleDummySolver() = default;
    // The most deals one call of solve() takes.
    virtual std::size_t batchSize() const = 0;
    // One answer per deal, in order.
    virtual std::vector<SolvedDeal> solve(const std::vector<const Deal*>& deals) = 0;
    // The par of a solved table for the board's dealer and vulnerability (as the Hand record
    // writes them: "N".."W", "Nil", "N/S", "E/W", "All"); nothing when it cannot be found.
    virtual std::optional<ParResult> par(const DoubleDummyTable& table, std::string_view dealer,
                                         std::string_view vulnerability) = 0;
};

// DDS: tables in its batch call (its own threads, 32 tables a call), par by dealer.
class DdsSolver : public DoubleDummySolver {
  public:
    DdsSolver();
    std::size_t batchSize() const override;
    std::vector<SolvedDeal> solve(const std::vector<const Deal*>& deals) override;
    std::optional<ParResult> par(const DoubleDummyTable& table, std::string_view dealer,
                                 std::string_view vulnerability) override;
};

}  // namespace tarvo
