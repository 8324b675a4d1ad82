#pragma once

#include <filesystem>

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace tarvo {

class MachineCheck;
namespace ui {
class ChoiceGroup;
}

// The settings' "Serial &Port" tab: the port COM1 to COM4, each shown with the device it stands
// for, the device a port is mapped to (a path, or the virtual machine) kept in the user's
// MerixD.ini, and "T&est". Choosing a port checks it; both checks run without freezing the
// window.
class SerialPortTab : public QWidget {
    Q_OBJECT
  public:
    SerialPortTab(std::filesystem::path userIni, QWidget* parent);
    ~SerialPortTab() override;

    int port() const;  // 0 when none is chosen
    void setPort(int port);
    bool busy() const;

    // The device each port stands for, as shown beside it.
    QString deviceOf(int port) const;
    // Maps `port` to `device` ("virtual", a path, or "" for the first device found).
    bool mapPort(int port, const QString& device);

    void checkPort();    // PortCheck on the chosen port
    void testMachine();  // "T&est": MachineTest

  signals:
    void busyChanged(bool busy);

  private:
    void refreshDevices();
    void setBusy(bool busy);

    std::filesystem::path userIni_;
    ui::ChoiceGroup* ports_;
    QComboBox* device_;
    QPushButton* map_;
    QPushButton* test_;
    QLabel* state_;
    MachineCheck* check_;
};

}  // namespace tarvo
