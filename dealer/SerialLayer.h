#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dealer/MonitorChannel.h"
#include "dealer/PortDirectory.h"
#include "dealer/PortReports.h"
#include "dealer/PortTable.h"

namespace tarvo {

// The only code that touches a serial device. Ports are opened by mode string
// ("Com1:19200,n,8,1"; a device name that is no "ComN" is taken as a device path), exclusively
// (a second open, by this or another process, fails), with non-blocking reads and writes that
// give up after 1000 ms plus 1000 ms per byte. Every transfer is mirrored to the monitor.
class SerialLayer {
  public:
    SerialLayer(PortTable& table, MonitorChannel& monitor, const PortDirectory& directory,
                PortReports& reports, bool diagnostics = false)
        : table_(table),
          monitor_(monitor),
          directory_(directory),
          reports_(reports),
          diagnostics_(diagnostics) {}

    // The handle (1 or more), -1 when the device cannot be opened, or the negative code of a
    // failed configure step.
    int PortOpen(const std::string& modeString, int receiveBufferSize, int transmitBufferSize);
    // 1, or a negative code (the device is then closed). Called by PortOpen.
    int PortConfigure(const std::string& modeString);
    // 1, a negative code, or -1 when no slot holds the handle.
    int PortSetHandshake(int handle, int mode);
    // Bytes read (0 when nothing has arrived); never waits. A count of 0 means the capacity.
    // The buffer is filled with spaces first.
    int PortRead(int handle, std::span<std::uint8_t> buffer, int count);
    // Bytes written. A count of 0 sends the buffer up to its last non-blank byte.
    int PortWrite(int handle, std::span<const std::uint8_t> buffer, int count);
    // Unsent output is given a second to drain (output held by XOFF is resumed first), then
    // dropped, so that closing never waits on a held line.
    void PortClose(int handle);
    // Resumes output held by an XOFF from the device; false when the handle is not open.
    bool PortResume(int handle);
    // A descriptor that cuts a write's wait short when it turns readable (Ctrl+C); -1: none.
    void setWriteInterrupt(int fd) { writeInterrupt_ = fd; }

    // The descriptor to wait on for the port's input, -1 when the handle is not open.
    int descriptor(int handle) const;

  private:
    std::optional<std::string> devicePathOf(const std::string& deviceName) const;
    void closeSlot(int slotNumber);
    void report(const std::string& what, int code, const std::string& modeString);

    PortTable& table_;
    MonitorChannel& monitor_;
    const PortDirectory& directory_;
    PortReports& reports_;
    bool diagnostics_;
    int writeInterrupt_ = -1;
};

}  // namespace tarvo
