#include "dealer/MonitorListener.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tarvo {

MonitorListener::MonitorListener(std::filesystem::path socketPath) : path_(std::move(socketPath)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = path_.string();
    if (path.size() >= sizeof address.sun_path) {
        throw std::runtime_error("socket path too long: " + path);
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    fd_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::string reason = std::strerror(errno);
        if (fd_ >= 0)
            close(fd_);
        throw std::runtime_error("cannot listen on " + path + ": " + reason);
    }
}

MonitorListener::~MonitorListener() {
    close(fd_);
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

std::optional<MonitorReport> MonitorListener::receive() {
    std::array<char, 2048> buffer;
    ssize_t got = recv(fd_, buffer.data(), buffer.size(), 0);
    if (got < 0)
        return std::nullopt;
    return MonitorReport::decode(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
}

}  // namespace tarvo
