#pragma once

#include <stdexcept>
#include <string>

namespace tarvo {

// Raised by a command for words it cannot use; the command line prints the text and the usage.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const std::string& text) : std::runtime_error(text) {}
};

// Raised by a command for a failure the operator must read (the system's own message text).
class CommandFailure : public std::runtime_error {
  public:
    explicit CommandFailure(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace tarvo
