#include "shell/windows/SerialPortTab.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/IniFile.h"
#include "dealer/SystemPortDirectory.h"
#include "shell/windows/MachineCheck.h"
#include "ui/ChoiceGroup.h"
#include "ui/Controls.h"
#include "ui/MessageBox.h"

namespace tarvo {

namespace {
constexpr const char* kVirtual = "virtual";
constexpr int kPorts = 4;

QString portName(int port) {
    return QStringLiteral("COM%1").arg(port);
}
}  // namespace

SerialPortTab::SerialPortTab(std::filesystem::path userIni, QWidget* parent)
    : QWidget(parent),
      userIni_(std::move(userIni)),
      ports_(new ui::ChoiceGroup(QStringLiteral("Serial P&ort"),
                                 {{"1", "COM1"}, {"2", "COM2"}, {"3", "COM3"}, {"4", "COM4"}},
                                 this)),
      device_(new QComboBox(this)),
      map_(new QPushButton(QStringLiteral("&Map Port"), this)),
      test_(new QPushButton(QStringLiteral("T&est"), this)),
      state_(new QLabel(this)),
      check_(new MachineCheck(userIni_, this)) {
    ports_->setObjectName(QStringLiteral("SerialPort"));
    device_->setEditable(true);
    device_->setMinimumWidth(260);
    device_->setAccessibleName(QStringLiteral("Device"));
    device_->lineEdit()->setAccessibleName(QStringLiteral("Device"));
    device_->setToolTip(
        QStringLiteral("The device the chosen port stands for: a path such as "
                       "/dev/ttyUSB0, or \"virtual\" for the virtual machine"));
    map_->setAccessibleName(QStringLiteral("Map Port"));
    map_->setToolTip(QStringLiteral("Use this device for the chosen port"));
    test_->setAccessibleName(QStringLiteral("Test"));
    test_->setToolTip(
        QStringLiteral("Send the machine a test deal that sorts a deck into its "
                       "suits"));
    ui::describeValue(state_, QStringLiteral("Check state"));

    auto* deviceLabel = new QLabel(QStringLiteral("De&vice:"), this);
    deviceLabel->setBuddy(device_);
    auto* mapRow = new QHBoxLayout;
    mapRow->addWidget(deviceLabel);
    mapRow->addWidget(device_, 1);
    mapRow->addWidget(map_);
    auto* note = new QLabel(
        QStringLiteral("Choosing a port checks that it can be opened. With the machine "
                       "switched on and a sorted bar-coded deck in the hopper, \"Test\" deals "
                       "the deck into its four suits."),
        this);
    note->setWordWrap(true);
    auto* testRow = new QHBoxLayout;
    testRow->addWidget(test_);
    testRow->addWidget(state_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ports_);
    layout->addLayout(mapRow);
    layout->addSpacing(8);
    layout->addWidget(note);
    layout->addLayout(testRow);
    layout->addStretch();

    refreshDevices();
    connect(ports_, &ui::ChoiceGroup::chosen, this, [this] {
        device_->setCurrentText(deviceOf(port()));
        checkPort();
    });
    connect(map_, &QPushButton::clicked, this,
            [this] { mapPort(port(), device_->currentText().trimmed()); });
    connect(test_, &QPushButton::clicked, this, &SerialPortTab::testMachine);
    connect(check_, &MachineCheck::finished, this, [this] { setBusy(false); });
}

SerialPortTab::~SerialPortTab() = default;

int SerialPortTab::port() const {
    return ports_->value().toInt();
}

void SerialPortTab::setPort(int port) {
    ports_->setValue(QString::number(port));
    device_->setCurrentText(port >= 1 && port <= kPorts ? deviceOf(port) : QString());
}

bool SerialPortTab::busy() const {
    return check_->running();
}

QString SerialPortTab::deviceOf(int port) const {
    SystemPortDirectory directory(userIni_);
    auto path = directory.devicePath(port);
    return path ? QString::fromStdString(*path) : QString();
}

void SerialPortTab::refreshDevices() {
    for (int port = 1; port <= kPorts; ++port) {
        QString device = deviceOf(port);
        ports_->setCaption(QString::number(port),
                           portName(port) + QStringLiteral("   ") +
                               (device.isEmpty()     ? QStringLiteral("(no device)")
                                : device == kVirtual ? QStringLiteral("(virtual machine)")
                                                     : QStringLiteral("(") + device + ')'));
    }
    const QString current = device_->currentText();
    device_->clear();
    device_->addItem(QString::fromLatin1(kVirtual));
    for (const auto& found : SystemPortDirectory::serialDevices("/dev"))
        device_->addItem(QString::fromStdString(found));
    device_->setCurrentText(current);
}

bool SerialPortTab::mapPort(int port, const QString& device) {
    if (port < 1 || port > kPorts) {
        ui::MessageBox::show(this, "Serial Port", "Choose the port to map first.");
        return false;
    }
    if (device.contains('\n') || device.contains('=')) {
        ui::MessageBox::show(this, "Serial Port", "That is not a device name.");
        return false;
    }
    auto written = IniFile::write(userIni_, SystemPortDirectory::kSection,
                                  "Com" + std::to_string(port), device.toStdString());
    if (!written) {
        ui::MessageBox::show(this, written.error().title, written.error().text,
                             ui::Message::Icon::Critical);
        return false;
    }
    refreshDevices();
    device_->setCurrentText(deviceOf(port));
    return true;
}

void SerialPortTab::setBusy(bool busy) {
    test_->setEnabled(!busy);
    map_->setEnabled(!busy);
    ports_->setEnabled(!busy);
    state_->setText(busy ? QStringLiteral("Talking to %1 ...").arg(portName(port())) : QString());
    emit busyChanged(busy);
}

void SerialPortTab::checkPort() {
    if (check_->start(MachineCheck::Kind::PortCheck, port()))
        setBusy(true);
}

void SerialPortTab::testMachine() {
    if (check_->start(MachineCheck::Kind::MachineTest, port()))
        setBusy(true);
}

}  // namespace tarvo
