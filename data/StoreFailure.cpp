#include "data/StoreFailure.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace tarvo {

namespace {

// SQLite's lock bytes: pending, reserved and the shared range after them.
constexpr off_t kLockBytes = 0x40000000;
constexpr off_t kLockRange = 512;

std::string processName(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    std::string text = "process " + std::to_string(pid);
    return name.empty() ? text : text + " (" + name + ")";
}

pid_t recordLockHolder(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct flock query {};
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    query.l_start = kLockBytes;
    query.l_len = kLockRange;
    pid_t holder = 0;
    if (::fcntl(fd, F_GETLK, &query) == 0 && query.l_type != F_UNLCK)
        holder = query.l_pid;
    ::close(fd);  // this process holds no record locks on the file through another descriptor
    return holder;
}

// The first other process /proc/locks names for the file ("1: FLOCK ADVISORY WRITE 42
// 08:01:1234 0 EOF").
pid_t advisoryLockHolder(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return 0;
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream words(line);
        std::string number, kind, mode, access, pidText, where;
        words >> number >> kind;
        if (kind == "->")
            words >> kind;
        words >> mode >> access >> pidText >> where;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(where.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3)
            continue;
        if (inode != info.st_ino || major != ::major(info.st_dev) || minor != ::minor(info.st_dev))
            continue;
        pid_t pid = static_cast<pid_t>(std::atol(pidText.c_str()));
        if (pid > 0 && pid != ::getpid())
            return pid;
    }
    return 0;
}

}  // namespace

bool isBusy(const StoreException& e) {
    int primary = e.code() & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string lockHolder(const std::filesystem::path& file) {
    pid_t holder = recordLockHolder(file);
    if (holder == 0)
        holder = advisoryLockHolder(file);
    return holder == 0 ? std::string() : processName(holder);
}

FileError storeFailure(const std::filesystem::path& folder, DataFile file, const StoreException& e) {
    const std::string label(dataFileInfo(file).label);
    if (!isBusy(e))
        return FileError::storage("An error (" + std::string(e.what()) +
                                  ") was experienced in the " + label + " file.");
    return FileError::busy(label, lockHolder(folder / diskName(file)));
}

std::string describeFailure(const std::filesystem::path& folder, const std::exception& e) {
    const auto* store = dynamic_cast<const StoreException*>(&e);
    if (!store || !isBusy(*store))
        return std::string("The command failed: ") + e.what();
    // Name the first data file somebody else holds.
    for (DataFile file : kAllDataFiles) {
        std::string holder = lockHolder(folder / diskName(file));
        if (!holder.empty())
            return FileError::busy(std::string(dataFileInfo(file).label), holder).text;
    }
    return FileError::busy("data", "").text;
}

}  // namespace tarvo
