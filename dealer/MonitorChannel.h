#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace tarvo {

// The way to the traffic monitor (`comwatch`): a local datagram socket. While no monitor
// listens the channel stays closed and reports cost nothing.
class MonitorChannel {
  public:
    explicit MonitorChannel(std::filesystem::path socketPath = defaultSocketPath());
    ~MonitorChannel();
    MonitorChannel(const MonitorChannel&) = delete;
    MonitorChannel& operator=(const MonitorChannel&) = delete;

    // $XDG_RUNTIME_DIR/tarvo-comwatch.sock, or /tmp/tarvo-comwatch-UID.sock.
    static std::filesystem::path defaultSocketPath();

    const std::filesystem::path& socketPath() const { return path_; }
    bool isOpen() const { return fd_ >= 0; }
    // Connects when a monitor listens; leaves the channel closed otherwise.
    void openIfListening();
    // Sends one report; a monitor that has gone away closes the channel.
    void report(int slot, char direction, std::span<const std::uint8_t> bytes);

  private:
    void close();

    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace tarvo
