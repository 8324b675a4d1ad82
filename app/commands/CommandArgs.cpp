#include "app/commands/CommandArgs.h"

#include "app/commands/UsageError.h"

namespace tarvo {

CommandArgs::CommandArgs(const std::vector<std::string>& words,
                         const std::set<std::string>& flags) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word.size() > 2 && word.rfind("--", 0) == 0) {
            std::string name = word.substr(2);
            if (auto eq = name.find('='); eq != std::string::npos) {
                options_[name.substr(0, eq)] = name.substr(eq + 1);
            } else if (flags.count(name)) {
                flags_.insert(name);
            } else if (i + 1 < words.size()) {
                options_[name] = words[++i];
            } else {
                missingValue_ = name;
            }
        } else {
            positional_.push_back(word);
        }
    }
}

std::optional<std::string> CommandArgs::option(const std::string& name) const {
    auto it = options_.find(name);
    if (it == options_.end())
        return std::nullopt;
    return it->second;
}

std::vector<std::string> CommandArgs::unknownOptions(const std::set<std::string>& known) const {
    std::vector<std::string> unknown;
    for (const auto& [name, value] : options_)
        if (!known.count(name))
            unknown.push_back(name);
    for (const auto& name : flags_)
        if (!known.count(name))
            unknown.push_back(name);
    if (!missingValue_.empty() && !known.count(missingValue_))
        unknown.push_back(missingValue_);
    return unknown;
}

}  // namespace tarvo
