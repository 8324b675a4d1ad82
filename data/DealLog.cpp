#include "data/DealLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace tarvo {

namespace {
constexpr const char* kSeparator = " | ";

// Line breaks and separators inside a field would break the line apart.
std::string field(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '|')
            c = ' ';
    return text;
}
}  // namespace

std::string DealLogEntry::line() const {
    std::ostringstream out;
    out << field(time) << kSeparator << "event " << event << " \"" << field(eventName) << '"'
        << kSeparator << "board " << board << kSeparator << field(fingerprint) << kSeparator
        << field(counters) << kSeparator << field(outcome) << kSeparator << field(machine);
    return out.str();
}

Status DealLog::append(const DealLogEntry& entry) const {
    const std::string text = entry.line() + "\n";
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return FileError::storage("The deal log " + path_.string() +
                                  " cannot be opened: " + std::strerror(errno));
    // One write: a process killed meanwhile leaves the line whole or not at all.
    const ssize_t written = ::write(fd, text.data(), text.size());
    const int writeError = errno;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (written != static_cast<ssize_t>(text.size()) || !synced)
        return FileError::storage("The deal log " + path_.string() + " could not be written: " +
                                  std::strerror(written < 0 ? writeError : EIO));
    return success();
}

std::vector<std::string> DealLog::lines(std::optional<std::int32_t> event) const {
    std::ifstream in(path_, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> found;
    const std::string mark = event ? std::string(kSeparator) + "event " + std::to_string(*event) +
                                         " \""
                                   : std::string();
    std::size_t at = 0;
    for (std::size_t end = all.find('\n'); end != std::string::npos;
         at = end + 1, end = all.find('\n', at)) {
        std::string line = all.substr(at, end - at);
        if (!event || line.find(mark) != std::string::npos)
            found.push_back(std::move(line));
    }
    return found;
}

std::string DealLog::now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%d/%m/%Y %H:%M:%S", &local);
    return text;
}

}  // namespace tarvo
