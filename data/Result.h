#pragma once

#include <utility>
#include <variant>

#include "data/FileError.h"

namespace tarvo {

// The value of an operation of the file layer, or the error that stopped it.
template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::move(value)) {}
    Result(FileError error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    T& value() & { return std::get<T>(state_); }
    const T& value() const& { return std::get<T>(state_); }
    T&& value() && { return std::get<T>(std::move(state_)); }
    const FileError& error() const { return std::get<FileError>(state_); }

  private:
    std::variant<T, FileError> state_;
};

struct Done {};
// Success or the error that stopped an operation with no value.
using Status = Result<Done>;

inline Status success() {
    return Done{};
}

}  // namespace tarvo
