#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "app/commands/CommandArgs.h"
#include "data/FileError.h"
#include "data/Result.h"

namespace tarvo {

class AppContext;
class Store;

// Helpers every command uses: number parsing with clear messages, and the store after the
// start-up steps.
class CommandSupport {
  public:
    // The whole text as a number within [low, high]; throws UsageError naming `what`.
    static std::int64_t number(const std::string& text, const std::string& what, std::int64_t low,
                               std::int64_t high);
    // Throws UsageError for options not in `known` and for a positional count outside
    // [minimum, maximum].
    static void expect(const CommandArgs& args, const std::set<std::string>& known,
                       std::size_t minimum, std::size_t maximum);
    // Runs the start-up steps and returns the open store; throws CommandFailure.
    static Store& startedStore(AppContext& context);
    // An operator text for a terminal: "|" starts a new line.
    static std::string lineBreaks(std::string text);
    // Throws CommandFailure with the error's operator text.
    [[noreturn]] static void fail(const FileError& error);
    template <typename T>
    static T check(Result<T> result) {
        if (!result)
            fail(result.error());
        return std::move(result).value();
    }
};

}  // namespace tarvo
