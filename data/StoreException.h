#pragma once

#include <stdexcept>
#include <string>

namespace tarvo {

// A failure of SQLite inside the data layer; the tables turn it into a FileError.
class StoreException : public std::runtime_error {
  public:
    StoreException(int code, const std::string& text) : std::runtime_error(text), code_(code) {}
    int code() const { return code_; }
    bool isUniqueViolation() const;

  private:
    int code_;
};

}  // namespace tarvo
