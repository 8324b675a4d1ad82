#pragma once

#include <filesystem>
#include <vector>

#include "data/Result.h"
#include "hands/DealFileFormats.h"
#include "hands/PbnFormat.h"

namespace tarvo {

// The boards of a deal file, numbered as an import numbers them (BRI and DGE by their place,
// DUP from its lowest board, PBN by each game's Board tag), with no data folder involved.
Result<std::vector<PbnBoard>> readDealFileBoards(const std::filesystem::path& file,
                                                 DealFileFormat format);

}  // namespace tarvo
