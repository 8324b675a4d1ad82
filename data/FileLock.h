#pragma once

#include <filesystem>
#include <string>

namespace tarvo {

// An advisory lock on a data file: every user of the data folder holds a shared one while it
// has the file open; maintenance asks for an exclusive one and fails when anybody else is in.
class FileLock {
  public:
    enum class Mode { Shared, Exclusive };

    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    // False, with errorText() set, when the lock is held by someone else or the file cannot
    // be opened. Never waits.
    bool acquire(const std::filesystem::path& file, Mode mode);
    void release();
    const std::string& errorText() const { return error_; }

  private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace tarvo
