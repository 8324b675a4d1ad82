#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvo {

// The words after a command's name: positional arguments and "--name value" options.
// Options named in `flags` take no value ("--run").
class CommandArgs {
  public:
    // Throws UsageError for an option that needs a value and has none.
    CommandArgs(const std::vector<std::string>& words, const std::set<std::string>& flags = {});

    const std::vector<std::string>& positional() const { return positional_; }
    std::optional<std::string> option(const std::string& name) const;
    bool flag(const std::string& name) const { return flags_.count(name) > 0; }
    // Names of options given that are not in `known`; commands reject them.
    std::vector<std::string> unknownOptions(const std::set<std::string>& known) const;

  private:
    std::vector<std::string> positional_;
    std::map<std::string, std::string> options_;
    std::set<std::string> flags_;
};

}  // namespace tarvo
