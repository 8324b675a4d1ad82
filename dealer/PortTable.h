#pragma once

#include <array>
#include <string>

#include "dealer/LineSettings.h"

namespace tarvo {

// One port of the serial layer. The handle (the open descriptor) stays after the port closes.
struct PortSlot {
    int handle = 0;
    int isOpen = 0;
    int receiveBufferSize = 0;
    int transmitBufferSize = 0;
    LineSettings lineSettings;
};

// The 25 port slots of the serial layer, numbered 1 to 25. One table per program, owned by
// whoever runs it and handed to the serial layer.
class PortTable {
  public:
    static constexpr int kSlots = 25;

    // Slot of a device name: the number after "com" (case ignored, at most two digits);
    // none, 0 or above 25 gives slot 25.
    static int slotNumberOf(const std::string& deviceName);

    PortSlot& slot(int number) { return slots_[static_cast<std::size_t>(number - 1)]; }
    const PortSlot& slot(int number) const { return slots_[static_cast<std::size_t>(number - 1)]; }
    // The first open slot holding `handle`, 0 when none.
    int openSlotOf(int handle) const;
    // The first slot holding `handle` open or not, 0 when none.
    int slotOf(int handle) const;

  private:
    std::array<PortSlot, kSlots> slots_{};
};

}  // namespace tarvo
