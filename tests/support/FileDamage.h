#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

namespace tarvo::testing {

// Damage of the kinds a disk or a crash does to a data file, and where a text lies in it.
class FileDamage {
  public:
    static constexpr std::size_t kPage = 4096;

    static std::string contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::size_t pages(const std::filesystem::path& file) {
        return std::filesystem::file_size(file) / kPage;
    }
    // The page (from 0) holding the first occurrence of `text`; npos when absent.
    static std::size_t pageOf(const std::string& data, const std::string& text) {
        std::size_t at = data.find(text);
        return at == std::string::npos ? std::string::npos : at / kPage;
    }
    static void overwrite(const std::filesystem::path& file, std::size_t offset,
                          const std::string& bytes) {
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(static_cast<std::streamoff>(offset));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static void zeroPage(const std::filesystem::path& file, std::size_t page) {
        overwrite(file, page * kPage, std::string(kPage, '\0'));
    }
    static void garbage(const std::filesystem::path& file, std::size_t offset, std::size_t length,
                        std::uint32_t seed) {
        std::mt19937 random(seed);
        std::string bytes(length, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() & 0xff);
        overwrite(file, offset, bytes);
    }
    static void truncate(const std::filesystem::path& file, std::size_t size) {
        std::filesystem::resize_file(file, size);
    }
    // The pages [from, from + count) that damage of `length` bytes at `offset` touches.
    static std::set<std::size_t> touched(std::size_t offset, std::size_t length) {
        std::set<std::size_t> pages;
        for (std::size_t page = offset / kPage; page <= (offset + length - 1) / kPage; ++page)
            pages.insert(page);
        return pages;
    }
};

}  // namespace tarvo::testing
