#include "tests/reliability/ScriptedMachine.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "dealer/MachineCodes.h"

namespace tarvo::reliability {

const char* nameOf(ReplyPoint point) {
    switch (point) {
        case ReplyPoint::FirstReply:
            return "first reply";
        case ReplyPoint::BeforeCards:
            return "before the cards";
        case ReplyPoint::MidBoard:
            return "mid-board";
        case ReplyPoint::AfterDialog:
            return "after a dialog";
        case ReplyPoint::BeforeFinish:
            return "before finished";
        case ReplyPoint::BetweenBoards:
            return "between boards";
    }
    return "?";
}

ScriptedMachine::ScriptedMachine(ReplyPoint point, std::uint8_t odd) : point_(point), odd_(odd) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    std::array<char, 128> name{};
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 ||
        ptsname_r(master_, name.data(), name.size()) != 0) {
        if (master_ >= 0)
            close(master_);
        master_ = -1;
        return;
    }
    devicePath_ = name.data();
    slave_ = open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    tcgetattr(slave_, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave_, TCSANOW, &tio);
    stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    thread_ = std::thread([this] { serve(); });
}

ScriptedMachine::~ScriptedMachine() {
    if (thread_.joinable()) {
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = write(stopFd_, &one, sizeof one);
        thread_.join();
    }
    for (int fd : {slave_, master_, stopFd_})
        if (fd >= 0)
            close(fd);
}

std::vector<std::uint8_t> ScriptedMachine::received() {
    std::lock_guard lock(mutex_);
    return received_;
}

void ScriptedMachine::serve() {
    std::array<std::uint8_t, 256> buffer{};
    while (true) {
        std::array<pollfd, 2> fds{{{master_, POLLIN, 0}, {stopFd_, POLLIN, 0}}};
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            return;
        if (fds[1].revents != 0)
            return;
        if (fds[0].revents & POLLIN) {
            ssize_t got = read(master_, buffer.data(), buffer.size());
            for (ssize_t i = 0; i < got; ++i)
                take(buffer[static_cast<std::size_t>(i)]);
        }
    }
}

void ScriptedMachine::take(std::uint8_t byte) {
    {
        std::lock_guard lock(mutex_);
        received_.push_back(byte);
    }
    if (awaitingCodes_) {
        if (byte == CmdStop) {  // the program gave the board up
            awaitingCodes_ = false;
            return;
        }
        codes_.push_back(byte);
        if (codes_.size() == 52) {
            awaitingCodes_ = false;
            deal();
        }
        return;
    }
    if (byte == CmdStart) {
        awaitingType_ = true;
    } else if (awaitingType_) {
        awaitingType_ = false;
        ++boards_;
        codes_.clear();
        awaitingCodes_ = true;
        std::vector<std::uint8_t> first;
        if (boards_ == 1 && point_ == ReplyPoint::FirstReply)
            first.push_back(odd_);
        first.push_back(ReplyReady);
        if (boards_ == 1 && point_ == ReplyPoint::BeforeCards)
            first.push_back(odd_);
        send(first);
    }
}

// The cards in collation order, each reported to the pocket the program asked for.
void ScriptedMachine::deal() {
    std::vector<std::uint8_t> replies;
    bool odd = boards_ == 1;
    for (std::size_t card = 0; card < 52; ++card) {
        if (odd && card == 20 && point_ == ReplyPoint::MidBoard)
            replies.push_back(odd_);
        if (odd && card == 10 && point_ == ReplyPoint::AfterDialog) {
            replies.insert(replies.end(), {33, 33, 33, 33});
            replies.push_back(odd_);
        }
        std::uint8_t code = codes_[card];
        replies.push_back(code >= 1 && code <= 4 ? code : CmdPocketNorth);
    }
    if (odd && point_ == ReplyPoint::BeforeFinish)
        replies.push_back(odd_);
    replies.push_back(ReplyBoardFinished);
    if (odd && point_ == ReplyPoint::BetweenBoards)
        replies.push_back(odd_);
    replies.push_back(ReplyGoOn);  // the next card box is in
    send(replies);
}

void ScriptedMachine::send(const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = write(master_, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (errno != EAGAIN && errno != EINTR)
            return;
        pollfd writable{master_, POLLOUT, 0};
        poll(&writable, 1, 100);
    }
}

}  // namespace tarvo::reliability
