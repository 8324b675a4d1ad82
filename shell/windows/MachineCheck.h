#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include <QObject>
#include <QPointer>

class QWidget;

namespace tarvo {

// Runs the settings window's port check or machine test on a thread of its own, so that the
// window stays live for the up to three seconds the machine is given to answer. The boxes the
// check puts to the operator are shown on the GUI thread; the worker waits for the answer.
// A port mapped to "virtual" gets a virtual machine for the length of the check.
class MachineCheck : public QObject {
    Q_OBJECT
  public:
    enum class Kind { PortCheck, MachineTest };

    MachineCheck(std::filesystem::path userIni, QWidget* boxParent);
    ~MachineCheck() override;  // answers any open question with its default and waits

    bool running() const { return running_; }
    // False when a check is already running.
    bool start(Kind kind, int serialPort);

  signals:
    void finished();

  private:
    struct Shared;
    void work(Kind kind, int serialPort, std::shared_ptr<Shared> shared);

    std::filesystem::path userIni_;
    QPointer<QWidget> boxParent_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    bool running_ = false;
};

}  // namespace tarvo
