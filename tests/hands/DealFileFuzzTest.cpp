// Random and mutated input for every deal-file reader, so that the ordinary test run exercises
// what the libFuzzer target does under clang.
#include <gtest/gtest.h>

#include <fstream>

#include "fuzz/hands/DealFileChecks.h"
#include "fuzz/hands/DealFileMutator.h"

namespace tarvo {
namespace {

// Reads a seed file from the test data folder in binary mode, so CR/LF line ends reach the mutator
// unchanged.
std::string seedFile(const std::string& relative) {
    std::ifstream in(std::string(TARVO_TEST_DATA) + "/" + relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using fuzzing::Mutator;

TEST(DealFileFuzz, RandomBytesNeverBreakTheReaders) {
    // The fixed seed gives every run the same 20000 inputs, so a failure reproduces, and the
    // printed input shows which one it was.
    Mutator mutator(20240601);
    for (int i = 0; i < 20000; ++i) {
        const std::string input = mutator.randomBytes();
        ASSERT_EQ(fuzzing::dealFileProblem(input), "") << testing::PrintToString(input);
    }
}

TEST(DealFileFuzz, MutatedGoodFilesAreReadSoundlyOrRejected) {
    const std::vector<std::string> seeds = {seedFile("bri/FOUR.BRI"),  seedFile("bri/ANYORDER.BRI"),
                                            seedFile("pbn/MIXED.pbn"), seedFile("pbn/CRLF.pbn"),
                                            seedFile("dup/FOUR.DUP"),  seedFile("dge/FOUR.DGE")};
    // A different fixed seed from the random-bytes test; mutations cycle through the six seeds by
    // i modulo 6, so each seed is mutated 5000 times.
    Mutator mutator(77);
    int accepted = 0;
    int acceptedDup = 0;
    int acceptedDge = 0;
    for (int i = 0; i < 30000; ++i) {
        const std::string input = mutator.mutate(seeds[static_cast<std::size_t>(i) % seeds.size()]);
        ASSERT_EQ(fuzzing::dealFileProblem(input), "") << testing::PrintToString(input);
        // Acceptances count only for inputs of at least 128 bytes, or 156 for DUP. These are the
        // lengths of one DGE record and one DUP record, as the round-trip test measures them.
        accepted += BriFormat::parse(input).ok() && input.size() >= 128;
        accepted += PbnFormat::parse(input).ok();
        acceptedDup += DupFormat::parse(input).ok() && input.size() >= 156;
        acceptedDge += DgeFormat::parse(input).ok() && input.size() >= 128;
    }
    // The total adds up the BRI and PBN acceptances. Each bound shows that the mutated seeds still
    // reach each reader's success path, and are not all refused early.
    EXPECT_GT(accepted, 100);  // the mutations do reach the accepting paths
    EXPECT_GT(acceptedDup, 20);
    EXPECT_GT(acceptedDge, 20);
}

}  // namespace
}  // namespace tarvo
