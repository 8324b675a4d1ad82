#include "app/commands/CommandRegistry.h"

#include <sstream>

namespace tarvo {

void CommandRegistry::add(Command command) {
    commands_.push_back(std::move(command));
}

const Command* CommandRegistry::find(const std::vector<std::string>& words,
                                     std::size_t& consumed) const {
    const Command* best = nullptr;
    std::size_t bestWords = 0;
    for (const auto& command : commands_) {
        std::istringstream nameWords(command.name);
        std::string part;
        std::size_t n = 0;
        bool matches = true;
        while (nameWords >> part) {
            if (n >= words.size() || words[n] != part) {
                matches = false;
                break;
            }
            ++n;
        }
        if (matches && n > bestWords) {
            best = &command;
            bestWords = n;
        }
    }
    consumed = bestWords;
    return best;
}

}  // namespace tarvo
