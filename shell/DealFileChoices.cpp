#include "shell/DealFileChoices.h"

namespace tarvo {

const std::vector<DealFileChoice>& dealFileChoices() {
    static const std::vector<DealFileChoice> choices{
        {DealFileFormat::Bri, "BRI", "*.BRI *.bri", "A"},
        {DealFileFormat::Pbn, "PBN", "*.pbn *.PBN", "B"},
        {DealFileFormat::Dup, "DUP", "*.DUP *.dup", "C"},
        {DealFileFormat::Dge, "DGE", "*.DGE *.dge", "D"},
        {DealFileFormat::Lin, "LIN", "*.lin *.LIN", ""},  // no transfer type of its own
    };
    return choices;
}

const DealFileChoice& dealFileChoiceOfType(const std::string& type) {
    for (const DealFileChoice& choice : dealFileChoices())
        if (!choice.type.empty() && choice.type == type)
            return choice;
    return dealFileChoices().front();
}

}  // namespace tarvo
