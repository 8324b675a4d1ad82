#include "shell/windows/MachineCheck.h"

#include <chrono>
#include <future>
#include <mutex>

#include <QWidget>

#include "dealer/MachineTest.h"
#include "dealer/MonitorChannel.h"
#include "dealer/OperatorPanel.h"
#include "dealer/PollDriver.h"
#include "dealer/PortCheck.h"
#include "dealer/PortReports.h"
#include "dealer/PortTable.h"
#include "dealer/SerialLayer.h"
#include "dealer/SystemPortDirectory.h"
#include "dealer/VirtualMachineHost.h"
#include "ui/MessageBox.h"

namespace tarvo {

namespace {
constexpr const char* kVirtual = "virtual";
}

struct MachineCheck::Shared {
    std::atomic<bool> abandoned{false};
};

namespace {

// The worker's panel: each box goes to the GUI thread and the worker waits for its answer.
class GuiPanel : public OperatorPanel, public PortReports {
  public:
    GuiPanel(QObject* bridge, QPointer<QWidget> parent, std::atomic<bool>& abandoned)
        : bridge_(bridge), parent_(std::move(parent)), abandoned_(abandoned) {}

    void statusChanged(const std::string&) override {}
    void summaryChanged(const std::string&) override {}
    void counterChanged(Seat, int) override {}
    void boardShown(int) override {}
    void boardEnded(int, bool) override {}

    int ask(const DialogRequest& dialog) override {
        ui::Message message;
        message.title = dialog.title;
        message.text = dialog.text;
        for (std::size_t i = 0; i < dialog.buttons.size(); ++i)
            message.buttons += (i ? "|" : "") + dialog.buttons[i];
        message.defaultButton = dialog.defaultButton;
        message.icon = dialog.icon == DialogRequest::Icon::Warning ? ui::Message::Icon::Warning
                                                                   : ui::Message::Icon::None;
        return show(message);
    }
    void errorBox(const std::string& title, const std::string& text) override {
        show({title, text, ui::Message::Icon::Critical, "", 1});
    }
    void diagnosticStop(const std::string& text) override {
        show({"Diagnostic", text, ui::Message::Icon::Information, "", 1});
    }

  private:
    int show(const ui::Message& message) {
        auto answer = std::make_shared<std::promise<int>>();
        auto future = answer->get_future();
        QPointer<QWidget> parent = parent_;
        QMetaObject::invokeMethod(
            bridge_,
            [answer, parent, message] { answer->set_value(ui::MessageBox::show(parent, message)); },
            Qt::QueuedConnection);
        while (future.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            if (abandoned_)
                return message.defaultButton;
        }
        return future.get();
    }

    QObject* bridge_;
    QPointer<QWidget> parent_;
    std::atomic<bool>& abandoned_;
};

// A virtual machine served for the length of one check.
class VirtualMachineRun {
  public:
    VirtualMachineRun() : host_(VirtualMachineOptions{}) {
        thread_ = std::thread([this] { host_.run([](const std::string&) {}); });
    }
    ~VirtualMachineRun() {
        host_.stop();
        thread_.join();
    }
    const std::string& devicePath() const { return host_.devicePath(); }

  private:
    VirtualMachineHost host_;
    std::thread thread_;
};

}  // namespace

MachineCheck::MachineCheck(std::filesystem::path userIni, QWidget* boxParent)
    : QObject(boxParent), userIni_(std::move(userIni)), boxParent_(boxParent) {}

MachineCheck::~MachineCheck() {
    if (shared_)
        shared_->abandoned = true;
    if (worker_.joinable())
        worker_.join();
}

bool MachineCheck::start(Kind kind, int serialPort) {
    if (running_)
        return false;
    if (worker_.joinable())
        worker_.join();
    running_ = true;
    shared_ = std::make_shared<Shared>();
    worker_ = std::thread(&MachineCheck::work, this, kind, serialPort, shared_);
    return true;
}

void MachineCheck::work(Kind kind, int serialPort, std::shared_ptr<Shared> shared) {
    GuiPanel panel(this, boxParent_, shared->abandoned);
    SystemPortDirectory directory(userIni_);
    std::unique_ptr<VirtualMachineRun> machine;
    if (serialPort >= 1 && serialPort <= 4 && directory.devicePath(serialPort) == kVirtual) {
        try {
            machine = std::make_unique<VirtualMachineRun>();
            directory.assign(serialPort, machine->devicePath());
        } catch (const std::exception& e) {
            panel.errorBox("Error",
                           std::string("The virtual machine could not start: ") + e.what());
        }
    }
    PortTable table;
    MonitorChannel monitor;
    SerialLayer serial(table, monitor, directory, panel);
    {
        PollDriver driver(serial, panel);
        auto now = DealerClock::now();
        if (kind == Kind::PortCheck) {
            PortCheck check(serialPort);
            driver.run(check, check.begin(now));
        } else {
            MachineTest test(serialPort);
            driver.run(test, test.begin(now));
        }
    }
    machine.reset();
    QMetaObject::invokeMethod(
        this,
        [this] {
            running_ = false;
            emit finished();
        },
        Qt::QueuedConnection);
}

}  // namespace tarvo
