#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include <QObject>

class QSocketNotifier;

namespace tarvo {

// Turns termination signals (SIGTERM, SIGHUP: a desktop logout) into a call on the event loop,
// so the program closes its windows in order instead of being killed. The handler only writes
// the signal's number to a pipe; the event loop reads it and calls `close`. One at a time.
class CloseOnSignal : public QObject {
    Q_OBJECT
  public:
    CloseOnSignal(std::initializer_list<int> numbers, std::function<void()> close,
                  QObject* parent = nullptr);
    ~CloseOnSignal() override;

  private:
    void takeSignal();

    std::function<void()> close_;
    std::vector<int> numbers_;
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tarvo
