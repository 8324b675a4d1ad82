#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>

namespace tarvo::fuzzing {

// Random and mutated deal files, repeatable from a seed: the harness that runs where libFuzzer
// does not (gcc builds, the ordinary test run).
class Mutator {
  public:
    explicit Mutator(std::uint32_t seed) : engine_(seed) {}

    std::size_t below(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(engine_);
    }

    // Bytes a deal file is made of, and some that it never is.
    char byte() {
        static const std::string kTypical =
            "0123456789 AKQJT.NESW:-[]\"{};%\n\r\\xakqjt\x1A\x03\x04\x05\x06YN\x92\xC3\xA9";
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

}  // namespace tarvo::fuzzing
