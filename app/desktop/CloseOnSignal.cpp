#include "app/desktop/CloseOnSignal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <QSocketNotifier>

namespace tarvo {

namespace {

// A signal handler reaches only what is static: the pipe's write end of the one instance.
int writeEnd = -1;

void onSignal(int number) {
    const int saved = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] auto written = write(writeEnd, &byte, 1);
    errno = saved;
}

}  // namespace

CloseOnSignal::CloseOnSignal(std::initializer_list<int> numbers, std::function<void()> close,
                             QObject* parent)
    : QObject(parent), close_(std::move(close)), numbers_(numbers) {
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    writeEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &CloseOnSignal::takeSignal);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : numbers_)
        sigaction(number, &action, nullptr);
}

CloseOnSignal::~CloseOnSignal() {
    for (int number : numbers_)
        signal(number, SIG_DFL);
    writeEnd = -1;
    delete notifier_;
    for (int end : pipe_)
        if (end >= 0)
            ::close(end);
}

void CloseOnSignal::takeSignal() {
    char bytes[16];
    while (read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    if (close_)
        close_();
}

}  // namespace tarvo
