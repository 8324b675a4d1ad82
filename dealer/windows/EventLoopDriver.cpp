#include "dealer/windows/EventLoopDriver.h"

#include <poll.h>
#include <termios.h>

#include <QSocketNotifier>
#include <QTimer>

#include "dealer/MachineCodes.h"

namespace tarvo {

EventLoopDriver::EventLoopDriver(SerialLayer& serial, MachineConversation& conversation,
                                 OperatorPanel& panel, QObject* parent)
    : QObject(parent),
      serial_(serial),
      conversation_(conversation),
      panel_(panel),
      deadlineTimer_(new QTimer(this)) {
    deadlineTimer_->setSingleShot(true);
    deadlineTimer_->setTimerType(Qt::PreciseTimer);
    connect(deadlineTimer_, &QTimer::timeout, this, &EventLoopDriver::deadlinePassed);
}

EventLoopDriver::~EventLoopDriver() {
    closePort();
}

void EventLoopDriver::abandon() {
    abandoned_ = true;
    deadlineTimer_->stop();
    if (notifier_)
        notifier_->setEnabled(false);
}

void EventLoopDriver::apply(DealerEffects effects) {
    ++depth_;
    for (auto& effect : effects) {
        if (abandoned_)
            break;
        act(effect);
    }
    --depth_;
    if (depth_ == 0) {
        rearm();
        emit settled();
    }
}

void EventLoopDriver::act(DealerEffect& effect) {
    if (auto* send = std::get_if<SendByte>(&effect)) {
        if (send->byte == CmdStart)
            discardWaitingInput();
        this->send(send->byte);
    } else if (auto* status = std::get_if<StatusChanged>(&effect)) {
        panel_.statusChanged(status->text);
    } else if (auto* summary = std::get_if<SummaryChanged>(&effect)) {
        panel_.summaryChanged(summary->text);
    } else if (auto* counter = std::get_if<CounterChanged>(&effect)) {
        panel_.counterChanged(counter->seat, counter->value);
    } else if (auto* ask = std::get_if<AskOperator>(&effect)) {
        ++dialogDepth_;
        if (notifier_)
            notifier_->setEnabled(false);
        deadlineTimer_->stop();
        int button = panel_.ask(ask->dialog);
        --dialogDepth_;
        if (!abandoned_)
            apply(conversation_.answered(button, DealerClock::now()));
    } else if (auto* open = std::get_if<OpenPort>(&effect)) {
        openPort(*open);
    } else if (std::holds_alternative<ClosePort>(effect)) {
        closePort();
    } else if (auto* shown = std::get_if<BoardShown>(&effect)) {
        panel_.boardShown(shown->number);
    } else if (auto* ended = std::get_if<BoardEnded>(&effect)) {
        panel_.boardEnded(ended->number, ended->dealt);
        panel_.boardRecorded(*ended);
    }
}

void EventLoopDriver::openPort(const OpenPort& request) {
    closePort();
    machinePort_ = serial_.PortOpen(request.modeString, kMachineBufferSize, kMachineBufferSize);
    bool ok = machinePort_ >= 1;
    if (ok) {
        if (request.handshake)
            serial_.PortSetHandshake(machinePort_, 1);
        notifier_ = new QSocketNotifier(static_cast<qintptr>(serial_.descriptor(machinePort_)),
                                        QSocketNotifier::Read, this);
        notifier_->setEnabled(false);
        lineUp_ = true;
        connect(notifier_, &QSocketNotifier::activated, this, &EventLoopDriver::readPort);
    }
    apply(conversation_.portOpened(ok, DealerClock::now()));
}

void EventLoopDriver::closePort() {
    delete notifier_;
    notifier_ = nullptr;
    lineUp_ = false;
    if (machinePort_ >= 1)
        serial_.PortClose(machinePort_);
    machinePort_ = 0;
}

void EventLoopDriver::send(std::uint8_t byte) {
    if (machinePort_ < 1)
        return;
    // One command byte at the head of a blank buffer, written with count 0.
    std::array<std::uint8_t, 256> buffer;
    buffer.fill(' ');
    buffer[0] = byte;
    serial_.PortWrite(machinePort_, buffer, 0);
}

// Nothing that arrived before a start byte can answer it: a box signal or pedal press left
// over from between boards would otherwise be taken as the machine's first reply.
void EventLoopDriver::discardWaitingInput() {
    if (machinePort_ < 1)
        return;
    while (serial_.PortRead(machinePort_, portBuffer_, 0) > 0) {
    }
    tcflush(serial_.descriptor(machinePort_), TCIFLUSH);
}

void EventLoopDriver::readPort() {
    if (machinePort_ < 1 || abandoned_)
        return;
    int count = serial_.PortRead(machinePort_, portBuffer_, 0);
    if (count > 0) {
        apply(conversation_.bytesReceived(
            std::span(portBuffer_.data(), static_cast<std::size_t>(count)), DealerClock::now()));
        return;
    }
    // Readable with nothing to read: the line has hung up or failed.
    pollfd check{serial_.descriptor(machinePort_), POLLIN, 0};
    if (poll(&check, 1, 0) > 0 && (check.revents & (POLLHUP | POLLERR | POLLNVAL))) {
        lineUp_ = false;
        notifier_->setEnabled(false);
        apply(conversation_.lineLost(DealerClock::now()));
    }
}

void EventLoopDriver::deadlinePassed() {
    if (abandoned_)
        return;
    if (auto due = conversation_.deadline(); due && DealerClock::now() >= *due) {
        apply(conversation_.tick(DealerClock::now()));
    } else {
        rearm();
    }
}

void EventLoopDriver::rearm() {
    if (dialogDepth_ > 0 || abandoned_)
        return;
    if (notifier_)
        notifier_->setEnabled(lineUp_);
    deadlineTimer_->stop();
    if (auto due = conversation_.deadline()) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - DealerClock::now());
        deadlineTimer_->start(static_cast<int>(std::clamp<long long>(left.count(), 0, 60'000)));
    }
}

}  // namespace tarvo
