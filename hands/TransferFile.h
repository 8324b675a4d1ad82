#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/Result.h"

namespace tarvo {

// The work file "Trans.asc" in the data folder: every import copies the chosen deal file onto
// it and reads it, every export builds it and copies it to the destination.
class TransferFile {
  public:
    static constexpr std::string_view kName = "Trans.asc";

    explicit TransferFile(const std::filesystem::path& folder) : path_(folder / kName) {}

    // Where the work file goes: the data folder, or the system's temporary folder when the
    // data folder cannot be written (a read-only data folder can still be exported).
    static std::filesystem::path workFolder(const std::filesystem::path& dataFolder);

    const std::filesystem::path& path() const { return path_; }

    // Deletes the file; a missing file is no failure. The failure is the system's "Read Only
    // Attribute set" message.
    Status remove() const;
    Status copyFrom(const std::filesystem::path& source) const;
    Status write(std::string_view bytes) const;
    Result<std::uintmax_t> size() const;
    Result<std::string> read() const;
    // Replaces whatever file is at the destination.
    Status copyTo(const std::filesystem::path& destination) const;

  private:
    std::filesystem::path path_;
};

// Whether the path names a plain file that can be read: a missing file, a folder, a pipe or a
// device is refused with the reason, naming the file (opening a pipe would wait for a writer).
Status checkPlainFile(const std::filesystem::path& path);
// Reads a whole plain file; a failure names the file and the reason.
Result<std::string> readWholeFile(const std::filesystem::path& path);
// Writes a whole file through a temporary file beside it, renamed into place.
Status writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tarvo
