#pragma once

#include "dealer/MachineConversation.h"

namespace tarvo {

// The settings window's check of a port choice: open the port, tell the operator whether it
// could be opened, close it again.
class PortCheck : public MachineConversation {
  public:
    explicit PortCheck(int serialPort) : serialPort_(serialPort) {}

    DealerEffects begin(DealerTime now);

    DealerEffects portOpened(bool ok, DealerTime now) override;
    DealerEffects bytesReceived(std::span<const std::uint8_t>, DealerTime) override { return {}; }
    DealerEffects answered(int button, DealerTime now) override;
    DealerEffects stopRequested(DealerTime) override { return {}; }
    DealerEffects lineLost(DealerTime) override { return {}; }
    DealerEffects tick(DealerTime) override { return {}; }
    std::optional<DealerTime> deadline() const override { return std::nullopt; }
    bool busy() const override { return busy_; }

  private:
    int serialPort_;
    bool busy_ = false;
    bool opened_ = false;
};

}  // namespace tarvo
