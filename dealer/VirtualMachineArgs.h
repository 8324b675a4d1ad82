#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "dealer/VirtualMachine.h"

namespace tarvo {

// The command line of `tarvo-machine`.
struct VirtualMachineArgs {
    VirtualMachineOptions options;
    std::filesystem::path verifyFile;  // deal file to check the boards against, may be empty
    std::filesystem::path link;        // symbolic link to the device, may be empty

    static constexpr const char* kUsage =
        "tarvo-machine [--pace MS] [--box-pause MS] [--boxes N] [--seed N]\n"
        "              [--fault CODE@CARD[xTIMES][/BOARD]]... [--verify FILE [--first N]]\n"
        "              [--link PATH]\n"
        "  faults: a reply code, or silence, garbage, extra, exit, xoff; card 0 is the ready\n"
        "  reply. --verify checks that the k-th board dealt to the end is board k of FILE (from\n"
        "  its board N with --first N): a skipped, repeated or reordered board is reported.";

    bool help = false;  // --help: print the usage and do nothing else

    // Throws std::invalid_argument with the reason for words it cannot use; reads the deal
    // file named by --verify.
    static VirtualMachineArgs parse(const std::vector<std::string>& words);
};

}  // namespace tarvo
