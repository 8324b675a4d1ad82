#include "shell/DealFileChoices.h"

namespace tarvo {

const std::vector<DealFileChoice>& dealFileChoices() {
    static const std::vector<DealFileChoice> choices{
        {DealFileFormat::Bri, "BRI", "*.BRI *.bri"},
        {DealFileFormat::Pbn, "PBN", "*.pbn *.PBN"},
    };
    return choices;
}

}  // namespace tarvo
