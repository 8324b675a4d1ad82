#include "data/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarvo {

FileLock::~FileLock() {
    release();
}

bool FileLock::acquire(const std::filesystem::path& file, Mode mode) {
    release();
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0 && mode == Mode::Shared && (errno == EACCES || errno == EROFS)) {
        fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder is still read
    }
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        return false;
    }
    int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    if (::flock(fd_, operation) != 0) {
        error_ = errno == EWOULDBLOCK ? "the file is in use by another user"
                                      : std::string(std::strerror(errno));
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    error_.clear();
    return true;
}

void FileLock::release() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace tarvo
