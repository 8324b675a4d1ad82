// Runs the deal-file checks on random and mutated files for a given time, for builds without
// libFuzzer (gcc) and for the test run:
//   deal_file_fuzz_run SECONDS SEED_FOLDER...
// Every file of the seed folders is a seed. A broken promise prints the input's bytes in hex,
// writes them to deal-file-problem.bin in the working folder and ends with status 1.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "fuzz/hands/DealFileChecks.h"
#include "fuzz/hands/DealFileMutator.h"

namespace {

std::vector<std::string> seedsIn(const std::vector<std::filesystem::path>& folders) {
    std::vector<std::string> seeds;
    for (const auto& folder : folders) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>());
        }
        if (error)
            std::cerr << "Cannot list " << folder << ": " << error.message() << '\n';
    }
    return seeds;
}

// Whether a reader takes at least one deal from the input.
bool readsSomeDeal(const std::string& input) {
    const auto some = [](const auto& read) { return read.ok() && !read.value().empty(); };
    return some(tarvo::BriFormat::parse(input)) || some(tarvo::PbnFormat::parse(input)) ||
           some(tarvo::DgeFormat::parse(input)) || some(tarvo::DupFormat::parse(input));
}

int report(const std::string& problem, const std::string& input) {
    std::cerr << "Broken: " << problem << "\nInput (" << input.size() << " bytes):";
    for (unsigned char c : input)
        std::fprintf(stderr, " %02X", c);
    std::cerr << '\n';
    std::ofstream("deal-file-problem.bin", std::ios::binary) << input;
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: deal_file_fuzz_run SECONDS SEED_FOLDER...\n";
        return 2;
    }
    const auto budget = std::chrono::seconds(std::stoi(argv[1]));
    const std::vector<std::string> seeds =
        seedsIn(std::vector<std::filesystem::path>(argv + 2, argv + argc));
    if (seeds.empty()) {
        std::cerr << "No seed files.\n";
        return 2;
    }
    tarvo::fuzzing::Mutator mutator(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const auto end = std::chrono::steady_clock::now() + budget;
    long inputs = 0;
    long accepted = 0;
    while (std::chrono::steady_clock::now() < end) {
        for (int batch = 0; batch < 100; ++batch, ++inputs) {
            std::string input = mutator.below(8) == 0
                                    ? mutator.randomBytes()
                                    : mutator.mutate(seeds[mutator.below(seeds.size())]);
            if (const std::string problem = tarvo::fuzzing::dealFileProblem(input);
                !problem.empty())
                return report(problem, input);
            accepted += readsSomeDeal(input);
        }
    }
    std::cout << inputs << " inputs from " << seeds.size() << " seeds, " << accepted
              << " with deals some reader takes, no broken promise\n";
    if (accepted == 0) {
        std::cerr << "No input reached the readers' accepting paths.\n";
        return 1;
    }
    return 0;
}
