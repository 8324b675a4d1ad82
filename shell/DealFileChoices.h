#pragma once

#include <string>
#include <vector>

#include "hands/HandExporter.h"

namespace tarvo {

// The deal-file formats the import and export offer, in the order they are offered.
struct DealFileChoice {
    DealFileFormat format;
    std::string caption;   // "BRI", "PBN", "DUP", "DGE", "LIN"
    std::string patterns;  // file-dialog patterns, "*.BRI *.bri"
};

const std::vector<DealFileChoice>& dealFileChoices();

}  // namespace tarvo
