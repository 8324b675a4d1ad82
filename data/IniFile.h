#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Result.h"

namespace tarvo {

// A Windows-style profile file: sections and keys compared without regard to case, the rest
// of the file (comments, other sections, order) kept as it was, saved atomically.
class IniFile {
  public:
    // Loads the file; a missing file reads as empty.
    static IniFile load(const std::filesystem::path& path);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::string value(std::string_view section, std::string_view key,
                      std::string_view fallback) const;
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    void remove(std::string_view section, std::string_view key);
    // Writes to a temporary file beside the target and renames it into place.
    Status save() const;

    // One-call forms of the above.
    static std::string read(const std::filesystem::path& path, std::string_view section,
                            std::string_view key, std::string_view fallback = {});
    static Status write(const std::filesystem::path& path, std::string_view section,
                        std::string_view key, std::string_view value);

  private:
    std::filesystem::path path_;
    std::vector<std::string> lines_;

    // Index of the section's header line, or nullopt.
    std::optional<std::size_t> findSection(std::string_view section) const;
    // Index of the key's line inside the section starting at `header`, or nullopt.
    std::optional<std::size_t> findKey(std::size_t header, std::string_view key) const;
    std::size_t sectionEnd(std::size_t header) const;
};

}  // namespace tarvo
