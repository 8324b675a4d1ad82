// Random and mutated input for every deal-file reader, so that the ordinary test run exercises
// what the libFuzzer target does under clang.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "fuzz/hands/DealFileChecks.h"

namespace tarvo {
namespace {

std::string seedFile(const std::string& relative) {
    std::ifstream in(std::string(TARVO_TEST_DATA) + "/" + relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Mutator {
  public:
    explicit Mutator(std::uint32_t seed) : engine_(seed) {}

    std::size_t below(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(engine_);
    }

    // Bytes a deal file is made of, and some that it never is.
    char byte() {
        static const std::string kTypical = "0123456789 AKQJT.NESW:-[]\"{};%\n\r\\x";
        return below(4) == 0 ? static_cast<char>(below(256)) : kTypical[below(kTypical.size())];
    }

    std::string randomBytes() {
        std::string out(below(600), '\0');
        for (char& c : out)
            c = byte();
        return out;
    }

    std::string mutate(std::string text) {
        for (std::size_t edits = 1 + below(4); edits > 0; --edits) {
            const std::size_t at = below(text.size() + 1);
            switch (below(5)) {
                case 0:
                    if (at < text.size())
                        text[at] = byte();
                    break;
                case 1:
                    text.insert(at, 1, byte());
                    break;
                case 2:
                    if (at < text.size())
                        text.erase(at, 1 + below(8));
                    break;
                case 3:
                    if (at < text.size())
                        std::swap(text[at], text[below(text.size())]);
                    break;
                default:
                    text.resize(below(text.size() + 1));
                    break;
            }
        }
        return text;
    }

  private:
    std::mt19937 engine_;
};

TEST(DealFileFuzz, RandomBytesNeverBreakTheReaders) {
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
    Mutator mutator(77);
    int accepted = 0;
    int acceptedDup = 0;
    int acceptedDge = 0;
    for (int i = 0; i < 30000; ++i) {
        const std::string input = mutator.mutate(seeds[static_cast<std::size_t>(i) % seeds.size()]);
        ASSERT_EQ(fuzzing::dealFileProblem(input), "") << testing::PrintToString(input);
        accepted += BriFormat::parse(input).ok() && input.size() >= 128;
        accepted += PbnFormat::parse(input).ok();
        acceptedDup += DupFormat::parse(input).ok() && input.size() >= 156;
        acceptedDge += DgeFormat::parse(input).ok() && input.size() >= 128;
    }
    EXPECT_GT(accepted, 100);  // the mutations do reach the accepting paths
    EXPECT_GT(acceptedDup, 20);
    EXPECT_GT(acceptedDge, 20);
}

}  // namespace
}  // namespace tarvo
