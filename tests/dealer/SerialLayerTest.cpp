#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "dealer/LineSettings.h"
#include "dealer/MonitorListener.h"
#include "dealer/PortErrorText.h"
#include "dealer/SerialLayer.h"
#include "dealer/SystemPortDirectory.h"
#include "tests/dealer/RecordingPanel.h"

namespace tarvo::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A pseudo-terminal whose far end the test reads and writes itself.
class RawTerminal {
  public:
    RawTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        grantpt(master_);
        unlockpt(master_);
        path_ = ptsname(master_);
    }
    ~RawTerminal() { close(master_); }
    const std::string& path() const { return path_; }
    Bytes readAll(int waitMs = 200) {
        Bytes bytes;
        pollfd fd{master_, POLLIN, 0};
        while (poll(&fd, 1, waitMs) > 0 && (fd.revents & POLLIN)) {
            std::array<std::uint8_t, 512> buffer;
            ssize_t got = read(master_, buffer.data(), buffer.size());
            if (got <= 0)
                break;
            bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + got);
            waitMs = 20;
        }
        return bytes;
    }
    void write(const Bytes& bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

  private:
    int master_;
    std::string path_;
};

class SerialLayerTest : public ::testing::Test {
  protected:
    SerialLayerTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tarvo-serial-" + std::to_string(getpid()))),
          monitor(folder_ / "monitor.sock"),
          directory(folder_ / "none.ini", folder_),
          serial(table, monitor, directory, panel) {
        std::filesystem::create_directories(folder_);
        directory.assign(1, terminal.path());
    }
    ~SerialLayerTest() override { std::filesystem::remove_all(folder_); }

    int openCom1() { return serial.PortOpen("Com1:19200,n,8,1", 1024, 1024); }

    std::filesystem::path folder_;
    RawTerminal terminal;
    PortTable table;
    MonitorChannel monitor;
    SystemPortDirectory directory;
    RecordingPanel panel;
    SerialLayer serial;
};

TEST(PortErrorTextTest, KnownCodesAndAnyOther) {
    EXPECT_EQ(PortErrorText(-1), "Bad Port Id");
    EXPECT_EQ(PortErrorText(-2), "Port is already open");
    EXPECT_EQ(PortErrorText(-3), "Port is not open");
    EXPECT_EQ(PortErrorText(-4), "Memory Error - Check Buffer Size");
    EXPECT_EQ(PortErrorText(-5), "Bad defaults");
    EXPECT_EQ(PortErrorText(-10), "Hardware error");
    EXPECT_EQ(PortErrorText(-11), "Error in bytesize");
    EXPECT_EQ(PortErrorText(-12), "Error in baudrate");
    EXPECT_EQ(PortErrorText(-13), "Buffer too full");
    EXPECT_EQ(PortErrorText(7), "code 7");
    EXPECT_EQ(PortErrorText(-6), "code -6");
}

TEST(PortTableTest, SlotFollowsNumberAfterCom) {
    EXPECT_EQ(PortTable::slotNumberOf("Com1"), 1);
    EXPECT_EQ(PortTable::slotNumberOf("com4"), 4);
    EXPECT_EQ(PortTable::slotNumberOf("COM12"), 12);
    EXPECT_EQ(PortTable::slotNumberOf("Com"), 25);
    EXPECT_EQ(PortTable::slotNumberOf("Com0"), 25);
    EXPECT_EQ(PortTable::slotNumberOf("Com26"), 25);
    EXPECT_EQ(PortTable::slotNumberOf("/dev/ttyUSB0"), 25);
}

TEST(LineSettingsTest, ModeStringErrorsGiveTheirCodes) {
    LineSettings settings;
    EXPECT_EQ(settings.parseMode("Com1:19200,n,8,1"), 1);
    EXPECT_EQ(settings.baud, 19200);
    EXPECT_EQ(settings.dataBits, 8);
    EXPECT_EQ(settings.parseMode("Com1:19201,n,8,1"), kPortBaudRateError);
    EXPECT_EQ(settings.parseMode("Com1:19200,n,9,1"), kPortByteSizeError);
    EXPECT_EQ(settings.parseMode("Com1:19200,x,8,1"), kPortBadDefaults);
    EXPECT_EQ(settings.parseMode("Com1"), kPortBadDefaults);
}

TEST(SystemPortDirectoryTest, IniNamesPortsAndDevicesFillTheRestUsbFirst) {
    auto folder =
        std::filesystem::temp_directory_path() / ("tarvo-ports-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const char* name : {"ttyS0", "ttyS10", "ttyS2", "ttyACM0", "ttyUSB1", "tty5", "ttySX"})
        std::ofstream(folder / name).put('\n');
    std::ofstream(folder / "user.ini") << "[Ports]\nCom2=/dev/machine\n";
    SystemPortDirectory directory(folder / "user.ini", folder);
    EXPECT_EQ(directory.devicePath(1), (folder / "ttyUSB1").string());
    EXPECT_EQ(directory.devicePath(2), "/dev/machine");
    EXPECT_EQ(directory.devicePath(3), (folder / "ttyS0").string());
    EXPECT_EQ(directory.devicePath(4), (folder / "ttyS2").string());
    EXPECT_EQ(directory.devicePath(5), std::nullopt);
    EXPECT_EQ(SystemPortDirectory::serialDevices(folder).size(), 5u);
    std::filesystem::remove_all(folder);
}

TEST_F(SerialLayerTest, OpenSetsLineAndHandshakeAsTheMachineNeeds) {
    int handle = openCom1();
    ASSERT_GE(handle, 1);
    EXPECT_EQ(table.slot(1).handle, handle);
    EXPECT_EQ(table.slot(1).isOpen, 1);
    EXPECT_EQ(table.slot(1).receiveBufferSize, 1024);
    EXPECT_EQ(serial.PortSetHandshake(handle, 1), 1);
    const LineSettings& line = table.slot(1).lineSettings;
    EXPECT_EQ(line.xonLim, 512);
    EXPECT_EQ(line.xoffLim, 256);
    EXPECT_EQ(line.xonChar, 0x11);
    EXPECT_EQ(line.xoffChar, 0x13);
    termios tio{};
    ASSERT_EQ(tcgetattr(handle, &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), B19200);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_FALSE(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS));
    EXPECT_TRUE((tio.c_iflag & IXON) && (tio.c_iflag & IXOFF));
    EXPECT_EQ(tio.c_cc[VSTART], 0x11);
    EXPECT_EQ(tio.c_cc[VSTOP], 0x13);
    EXPECT_TRUE(fcntl(handle, F_GETFL) & O_NONBLOCK);
    EXPECT_EQ(serial.PortSetHandshake(handle + 100, 1), -1);
    serial.PortClose(handle);
    EXPECT_EQ(table.slot(1).isOpen, 0);
    EXPECT_EQ(table.slot(1).handle, handle) << "the handle stays after close";
    EXPECT_TRUE(panel.boxes.empty());
}

TEST_F(SerialLayerTest, SecondOpenFailsInThisProcessAndInAnother) {
    int handle = openCom1();
    ASSERT_GE(handle, 1);
    EXPECT_EQ(serial.PortOpen("Com1:19200,n,8,1", 1024, 1024), -1);
    ASSERT_EQ(panel.boxes.size(), 1u);
    EXPECT_EQ(panel.boxes[0], "Error: Error Bad Port Id Opening port Com1:19200,n,8,1");
    EXPECT_EQ(table.slot(1).handle, handle);
    EXPECT_EQ(table.slot(1).isOpen, 1);
    pid_t child = fork();
    if (child == 0) {
        PortTable otherTable;
        RecordingPanel otherPanel;
        SerialLayer other(otherTable, monitor, directory, otherPanel);
        _exit(other.PortOpen("Com1:19200,n,8,1", 1024, 1024) == -1 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process got in";
    serial.PortClose(handle);
    int again = openCom1();
    EXPECT_GE(again, 1) << "closing lets the port be opened again";
    serial.PortClose(again);
}

TEST_F(SerialLayerTest, MissingDeviceAndBadModeAreReported) {
    EXPECT_EQ(serial.PortOpen("Com3:19200,n,8,1", 1024, 1024), -1);
    EXPECT_EQ(panel.boxes.back(), "Error: Error Bad Port Id Opening port Com3:19200,n,8,1");
    EXPECT_EQ(serial.PortOpen("Com1:12345,n,8,1", 1024, 1024), kPortBaudRateError);
    EXPECT_EQ(panel.boxes.back(), "Error: Error Error in baudrate Building DCB Com1:12345,n,8,1");
    EXPECT_EQ(table.slot(1).isOpen, 0);
    EXPECT_GE(openCom1(), 1) << "the failed configure closed the device";
}

TEST_F(SerialLayerTest, ReadsNeverWaitAndWritesStopAtLastNonBlank) {
    int handle = openCom1();
    ASSERT_GE(handle, 1);
    std::array<std::uint8_t, 256> buffer;
    buffer.fill('x');
    EXPECT_EQ(serial.PortRead(handle, buffer, 0), 0);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](auto b) { return b == ' '; }));
    buffer.fill(' ');
    buffer[0] = 0x11;
    EXPECT_EQ(serial.PortWrite(handle, buffer, 0), 1);
    EXPECT_EQ(terminal.readAll(), Bytes{0x11});
    terminal.write({18, 1, 2});
    pollfd ready{serial.descriptor(handle), POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 1000), 1);
    EXPECT_EQ(serial.PortRead(handle, buffer, 2), 2);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 3), (Bytes{18, 1, ' '}));
    serial.PortClose(handle);
    EXPECT_EQ(serial.PortWrite(handle, buffer, 1), 0) << "a closed handle is not written";
    EXPECT_EQ(serial.descriptor(handle), -1);
}

TEST_F(SerialLayerTest, DiagnosticModeStopsAtOpen) {
    SerialLayer diagnostic(table, monitor, directory, panel, true);
    int handle = diagnostic.PortOpen("Com1:19200,n,8,1   ", 1024, 1024);
    ASSERT_EQ(panel.stops.size(), 2u);
    EXPECT_EQ(panel.stops[0], "mode string = Com1:19200,n,8,1 port = Com1 portindex = 1");
    EXPECT_EQ(panel.stops[1],
              " Just tried to create file. Result = " + std::to_string(handle) + " Com1");
    diagnostic.PortClose(handle);
}

TEST_F(SerialLayerTest, MonitorGetsEveryTransferWhenListening) {
    int quiet = openCom1();
    EXPECT_FALSE(monitor.isOpen()) << "no monitor listens yet";
    serial.PortClose(quiet);
    MonitorListener listener(monitor.socketPath());
    int handle = openCom1();
    ASSERT_TRUE(monitor.isOpen());
    std::array<std::uint8_t, 256> buffer;
    buffer.fill(' ');
    buffer[0] = 0x05;
    serial.PortWrite(handle, buffer, 0);
    auto written = listener.receive();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->encode(), std::string("01W001\x05"));
    serial.PortRead(handle, buffer, 0);
    auto read = listener.receive();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->encode(), "01R000");
    EXPECT_EQ(read->describe(), "01 R 000   |");
    serial.PortClose(handle);
}

TEST(MonitorReportTest, DescribesBytesInHexAndText) {
    MonitorReport report{3, 'W', {0x11, 'A', 0x05}};
    EXPECT_EQ(report.describe(), "03 W 003  11 41 05  |.A.");
    EXPECT_EQ(MonitorReport::decode(report.encode())->bytes, report.bytes);
    EXPECT_FALSE(MonitorReport::decode("01X000"));
    EXPECT_FALSE(MonitorReport::decode("01R002x"));
}

}  // namespace
}  // namespace tarvo::test
