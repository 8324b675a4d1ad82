// libFuzzer target over both deal-file readers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/hands/DealFileChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem =
        tarvo::fuzzing::dealFileProblem({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
