#pragma once

#include <cstdint>
#include <string>

#include "data/Decimal.h"

namespace tarvo {

// One label-stock layout (`Labels` file); lengths in millimetres, DECIMAL(5,2).
struct LabelLayout {
    std::int32_t id = 0;
    std::string labelType;  // width 15
    Decimal pageWidth{0, 2};
    Decimal pageHeight{0, 2};
    Decimal labelWidth{0, 2};
    Decimal labelHeight{0, 2};
    Decimal topMargin{0, 2};
    Decimal leftMargin{0, 2};
    std::uint8_t fontSize = 0;

    friend bool operator==(const LabelLayout&, const LabelLayout&) = default;
};

}  // namespace tarvo
