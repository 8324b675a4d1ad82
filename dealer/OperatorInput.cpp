#include "dealer/OperatorInput.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace tarvo {

OperatorInput::OperatorInput(int inputFd, int interruptFd)
    : fd_(inputFd), interruptFd_(interruptFd) {
    // Only a terminal we have in the foreground is switched (a background job that changed it
    // would be stopped).
    terminal_ =
        fd_ >= 0 && isatty(fd_) && tcgetpgrp(fd_) == getpgrp() && tcgetattr(fd_, &saved_) == 0;
    keysMode(true);
    if (fd_ < 0)
        ended_ = true;
}

OperatorInput::~OperatorInput() {
    keysMode(false);
}

void OperatorInput::keysMode(bool on) {
    if (!terminal_)
        return;
    termios tio = saved_;
    if (on) {
        tio.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);  // Ctrl+C still signals
        tio.c_cc[VMIN] = 1;
        tio.c_cc[VTIME] = 0;
    }
    tcsetattr(fd_, TCSANOW, &tio);
}

bool OperatorInput::fill() {
    std::array<char, 256> chunk;
    while (true) {
        ssize_t got = read(fd_, chunk.data(), chunk.size());
        if (got > 0) {
            buffer_.append(chunk.data(), static_cast<std::size_t>(got));
            return true;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN)
            return true;
        ended_ = true;
        return false;
    }
}

bool OperatorInput::takeEscape() {
    if (ended_)
        return false;
    pollfd ready{fd_, POLLIN, 0};
    if (poll(&ready, 1, 0) > 0 && ready.revents != 0)
        fill();
    auto escape = buffer_.find(kEscape);
    if (escape == std::string::npos)
        return false;
    auto lineEnd = buffer_.find('\n', escape);
    auto lineStart = buffer_.rfind('\n', escape);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    buffer_.erase(lineStart,
                  lineEnd == std::string::npos ? std::string::npos : lineEnd + 1 - lineStart);
    return true;
}

OperatorInput::Read OperatorInput::readLine(std::string& line) {
    keysMode(false);
    Read result = Read::End;
    while (true) {
        if (auto end = buffer_.find('\n'); end != std::string::npos) {
            line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            result = Read::Line;
            break;
        }
        if (ended_) {
            line = buffer_;
            buffer_.clear();
            result = line.empty() ? Read::End : Read::Line;
            break;
        }
        std::array<pollfd, 2> fds{{{fd_, POLLIN, 0}, {interruptFd_, POLLIN, 0}}};
        int count = interruptFd_ >= 0 ? 2 : 1;
        if (poll(fds.data(), static_cast<nfds_t>(count), -1) < 0 && errno != EINTR) {
            ended_ = true;
            continue;
        }
        if (count == 2 && fds[1].revents != 0) {
            result = Read::Interrupted;
            break;
        }
        if (fds[0].revents != 0)
            fill();
    }
    keysMode(true);
    return result;
}

}  // namespace tarvo
