/*
 * Appends entries to the deal log as whole lines forced to disk, and reads the log back into
 * parsed entries, damaged line numbers and a torn-last-line flag. Each append opens the file anew
 * with O_APPEND, writes one line in a single write call, syncs and closes it. Errors become
 * FileError values that carry the strerror text.
 */
#include "dealer/DealLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tarvo {

namespace {

FileError failure(const std::string& what, const std::filesystem::path& path) {
    // errno is read at call time, so callers must restore it before calling.
    return FileError::accessDenied(what + " " + path.string() + ": " + std::strerror(errno));
}

// A line left torn by an earlier crash must not swallow the next one.
bool endsWithoutNewline(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_size == 0)
        return false;
    char last = '\n';
    // pread takes the last byte without moving the file offset. A failed read counts as a clean
    // ending.
    return pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

}  // namespace

Status DealLog::append(const DealLogEntry& entry) const {
    int fd = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return failure("Cannot open the deal log", path_);
    std::string line = entry.toLine() + "\n";
    if (endsWithoutNewline(fd))
        line.insert(line.begin(), '\n');
    ssize_t written;
    do {
        // The write is retried only on EINTR; a short write is not continued.
        written = ::write(fd, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    bool whole = written == static_cast<ssize_t>(line.size());
    // A short write sets no errno of its own, so ENOSPC is set for the message.
    if (!whole && written >= 0)
        errno = ENOSPC;
    // errno is saved around fdatasync and close, so failure() reports the write or sync error and
    // not the result of close.
    int savedErrno = errno;
    bool synced = whole && ::fdatasync(fd) == 0;
    if (whole)
        savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    if (!whole)
        return failure("Cannot write to the deal log", path_);
    if (!synced)
        return failure("Cannot sync the deal log", path_);
    return success();
}

Result<DealLog::Contents> DealLog::read() const {
    Contents contents;
    std::ifstream file(path_, std::ios::binary);
    if (!file) {
        // A missing log reads as empty, but an existing one that cannot be opened is an error.
        if (!std::filesystem::exists(path_))
            return contents;
        return failure("Cannot read the deal log", path_);
    }
    std::ostringstream text;
    text << file.rdbuf();
    const std::string all = text.str();
    std::size_t from = 0;
    int lineNumber = 0;
    while (from < all.size()) {
        ++lineNumber;
        std::size_t end = all.find('\n', from);
        // Text after the last newline is not parsed; it is only flagged as torn.
        if (end == std::string::npos) {
            contents.tornLastLine = true;
            break;
        }
        std::string_view line(all.data() + from, end - from);
        if (auto entry = DealLogEntry::fromLine(line)) {
            contents.entries.push_back(std::move(*entry));
        } else if (!line.empty()) {
            contents.damagedLines.push_back(lineNumber);
        }
        from = end + 1;
    }
    return contents;
}

}  // namespace tarvo
