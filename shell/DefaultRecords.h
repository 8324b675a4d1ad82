#pragma once

#include <vector>

#include "data/Category.h"
#include "data/LabelLayout.h"

namespace tarvo {

// The records an empty data folder is given at start-up.
class DefaultRecords {
  public:
    static LabelLayout labelLayout();           // "4x2" on A4
    static std::vector<Category> categories();  // numbered 1 to 10
};

}  // namespace tarvo
