#include "dealer/MonitorChannel.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "dealer/MonitorReport.h"

namespace tarvo {

MonitorChannel::MonitorChannel(std::filesystem::path socketPath) : path_(std::move(socketPath)) {}

MonitorChannel::~MonitorChannel() {
    close();
}

std::filesystem::path MonitorChannel::defaultSocketPath() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        return std::filesystem::path(runtime) / "tarvo-comwatch.sock";
    }
    return "/tmp/tarvo-comwatch-" + std::to_string(getuid()) + ".sock";
}

void MonitorChannel::openIfListening() {
    if (fd_ >= 0)
        return;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = path_.string();
    if (path.size() >= sizeof address.sun_path)
        return;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

void MonitorChannel::report(int slot, char direction, std::span<const std::uint8_t> bytes) {
    if (fd_ < 0)
        return;
    MonitorReport report{slot, direction, {bytes.begin(), bytes.end()}};
    std::string text = report.encode();
    if (send(fd_, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL) < 0 &&
        (errno == ECONNREFUSED || errno == ENOTCONN)) {
        close();
    }
}

void MonitorChannel::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

}  // namespace tarvo
