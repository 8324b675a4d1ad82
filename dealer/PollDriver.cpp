#include "dealer/PollDriver.h"

#include <poll.h>
#include <unistd.h>

#include "dealer/MachineCodes.h"
#include "dealer/OperatorInput.h"

namespace tarvo {

namespace {

// Milliseconds until `deadline`, rounded up so that the wake-up is never early.
int timeoutUntil(std::optional<DealerTime> deadline) {
    if (!deadline)
        return -1;
    auto left = *deadline - DealerClock::now();
    if (left <= DealerClock::duration::zero())
        return 0;
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return ms > 60'000 ? 60'000 : static_cast<int>(ms);
}

}  // namespace

PollDriver::~PollDriver() {
    closePort();
}

void PollDriver::run(MachineConversation& conversation, DealerEffects effects) {
    apply(conversation, std::move(effects));
    while (conversation.busy())
        waitOnce(conversation);
}

void PollDriver::apply(MachineConversation& conversation, DealerEffects effects) {
    ++depth_;
    for (auto& effect : effects)
        act(conversation, effect);
    --depth_;
    if (depth_ == 0 && writeFailed_)
        reportWriteFailure(conversation);
}

void PollDriver::reportWriteFailure(MachineConversation& conversation) {
    writeFailed_ = false;
    if (interrupted_) {
        interrupted_ = false;
        drainInterrupt();
        apply(conversation, conversation.stopRequested(DealerClock::now()));
    }
    apply(conversation, conversation.writeFailed(DealerClock::now()));
}

void PollDriver::act(MachineConversation& conversation, DealerEffect& effect) {
    if (writeFailed_ &&
        (std::holds_alternative<SendByte>(effect) || std::holds_alternative<AskOperator>(effect))) {
        return;
    }
    if (auto* send = std::get_if<SendByte>(&effect)) {
        if (!this->send(send->byte)) {
            writeFailed_ = true;
            interrupted_ = interruptPending();
        }
    } else if (auto* status = std::get_if<StatusChanged>(&effect)) {
        panel_.statusChanged(status->text);
    } else if (auto* summary = std::get_if<SummaryChanged>(&effect)) {
        panel_.summaryChanged(summary->text);
    } else if (auto* counter = std::get_if<CounterChanged>(&effect)) {
        panel_.counterChanged(counter->seat, counter->value);
    } else if (auto* ask = std::get_if<AskOperator>(&effect)) {
        int button = panel_.ask(ask->dialog);
        apply(conversation, conversation.answered(button, DealerClock::now()));
    } else if (auto* open = std::get_if<OpenPort>(&effect)) {
        openPort(conversation, *open);
    } else if (std::holds_alternative<ClosePort>(effect)) {
        closePort();
    } else if (auto* shown = std::get_if<BoardShown>(&effect)) {
        panel_.boardShown(shown->number);
    } else if (auto* ended = std::get_if<BoardEnded>(&effect)) {
        panel_.boardEnded(ended->number, ended->dealt);
        panel_.boardRecorded(*ended);
    }
}

void PollDriver::openPort(MachineConversation& conversation, const OpenPort& request) {
    closePort();
    machinePort_ = serial_.PortOpen(request.modeString, kMachineBufferSize, kMachineBufferSize);
    bool ok = machinePort_ >= 1;
    if (ok && request.handshake)
        serial_.PortSetHandshake(machinePort_, 1);
    lineUp_ = ok;
    apply(conversation, conversation.portOpened(ok, DealerClock::now()));
}

void PollDriver::closePort() {
    if (machinePort_ >= 1)
        serial_.PortClose(machinePort_);
    machinePort_ = 0;
    lineUp_ = false;
}

bool PollDriver::send(std::uint8_t byte) {
    if (machinePort_ < 1)
        return true;  // a port that failed to open: the missing reply tells
    // One command byte at the head of a blank buffer, written with count 0.
    std::array<std::uint8_t, 256> buffer;
    buffer.fill(' ');
    buffer[0] = byte;
    if (byte == CmdStop) {
        // The stop must get out even when the machine has held our output, and Ctrl+C does
        // not cut it short.
        serial_.PortResume(machinePort_);
        serial_.setWriteInterrupt(-1);
    } else {
        serial_.setWriteInterrupt(interruptFd_);
    }
    return serial_.PortWrite(machinePort_, buffer, 0) == 1;
}

bool PollDriver::interruptPending() const {
    if (interruptFd_ < 0)
        return false;
    pollfd fd{interruptFd_, POLLIN, 0};
    return poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN);
}

void PollDriver::waitOnce(MachineConversation& conversation) {
    std::array<pollfd, 3> fds{};
    nfds_t count = 0;
    int portFd = lineUp_ ? serial_.descriptor(machinePort_) : -1;
    if (portFd >= 0)
        fds[count++] = {portFd, POLLIN, 0};
    std::size_t interruptIndex = count;
    if (interruptFd_ >= 0)
        fds[count++] = {interruptFd_, POLLIN, 0};
    std::size_t keysIndex = count;
    int keysFd = keys_ ? keys_->descriptor() : -1;
    if (keysFd >= 0)
        fds[count++] = {keysFd, POLLIN, 0};
    std::optional<DealerTime> deadline = conversation.deadline();
    if (portFd < 0 && !deadline) {
        // Nothing can ever wake us: the line is gone and no time limit runs.
        apply(conversation, conversation.lineLost(DealerClock::now()));
        return;
    }
    int ready = poll(fds.data(), count, timeoutUntil(deadline));
    if (ready > 0 && portFd >= 0 && fds[0].revents != 0)
        readPort(conversation, fds[0].revents);
    if (ready > 0 && interruptFd_ >= 0 && fds[interruptIndex].revents != 0 && drainInterrupt()) {
        apply(conversation, conversation.stopRequested(DealerClock::now()));
    }
    if (ready > 0 && keysFd >= 0 && fds[keysIndex].revents != 0 && keys_->takeEscape()) {
        apply(conversation, conversation.stopRequested(DealerClock::now()));
    }
    if (conversation.busy()) {
        if (auto due = conversation.deadline(); due && DealerClock::now() >= *due) {
            apply(conversation, conversation.tick(DealerClock::now()));
        }
    }
}

void PollDriver::readPort(MachineConversation& conversation, short events) {
    int count = serial_.PortRead(machinePort_, portBuffer_, 0);
    if (count > 0) {
        apply(conversation, conversation.bytesReceived(
                                std::span(portBuffer_.data(), static_cast<std::size_t>(count)),
                                DealerClock::now()));
    } else if (events & (POLLHUP | POLLERR | POLLNVAL)) {
        lineUp_ = false;
        apply(conversation, conversation.lineLost(DealerClock::now()));
    }
}

bool PollDriver::drainInterrupt() {
    std::array<char, 256> sink;  // room for a signalfd record
    return read(interruptFd_, sink.data(), sink.size()) > 0;
}

}  // namespace tarvo
