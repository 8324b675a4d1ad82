#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvo {

// The words after a command's name: positional arguments and "--name value" options.
// Options named in `flags` take no value ("--run"). An option left without a value is kept
// as such: missingValue() names it, and CommandSupport::expect reports it after the options
// it does not know, so that a misspelt last option is called unknown.
class CommandArgs {
  public:
    CommandArgs(const std::vector<std::string>& words, const std::set<std::string>& flags = {});

    const std::vector<std::string>& positional() const { return positional_; }
    std::optional<std::string> option(const std::string& name) const;
    bool flag(const std::string& name) const { return flags_.count(name) > 0; }
    // Names of options given that are not in `known`; commands reject them.
    std::vector<std::string> unknownOptions(const std::set<std::string>& known) const;
    // The option given last without a value; empty when there is none.
    const std::string& missingValue() const { return missingValue_; }

  private:
    std::vector<std::string> positional_;
    std::map<std::string, std::string> options_;
    std::set<std::string> flags_;
    std::string missingValue_;
};

}  // namespace tarvo
