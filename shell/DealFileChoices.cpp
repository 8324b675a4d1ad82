#include "shell/DealFileChoices.h"

namespace tarvo {

const std::vector<DealFileChoice>& dealFileChoices() {
    static const std::vector<DealFileChoice> choices{
        {DealFileFormat::Bri, "BRI", "*.BRI *.bri"},
        {DealFileFormat::Pbn, "PBN", "*.pbn *.PBN"},
        {DealFileFormat::Dup, "DUP", "*.DUP *.dup"},
        {DealFileFormat::Dge, "DGE", "*.DGE *.dge"},
        {DealFileFormat::Lin, "LIN", "*.lin *.LIN"},
    };
    return choices;
}

}  // namespace tarvo
