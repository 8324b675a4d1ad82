#pragma once

#include <chrono>

#include "dealer/MachineConversation.h"

namespace tarvo {

// The settings window's machine test: send one bar-coded deal that separates a sorted deck
// into its suits (clubs South, diamonds West, hearts East, spades North) and tell the operator
// whether the machine answered ready. The port is closed afterwards in every outcome.
class MachineTest : public MachineConversation {
  public:
    MachineTest(int serialPort, std::chrono::milliseconds replyWait = std::chrono::seconds(3))
        : serialPort_(serialPort), replyWait_(replyWait) {}

    DealerEffects begin(DealerTime now);

    DealerEffects portOpened(bool ok, DealerTime now) override;
    DealerEffects bytesReceived(std::span<const std::uint8_t> bytes, DealerTime now) override;
    DealerEffects answered(int button, DealerTime now) override;
    DealerEffects stopRequested(DealerTime now) override;
    DealerEffects lineLost(DealerTime now) override;
    DealerEffects tick(DealerTime now) override;
    std::optional<DealerTime> deadline() const override;
    bool busy() const override { return phase_ != Phase::Done; }

  private:
    enum class Phase { Opening, WaitingForReply, Told, Done };

    DealerEffects tell(const char* title, const char* text);

    int serialPort_;
    std::chrono::milliseconds replyWait_;
    Phase phase_ = Phase::Opening;
    bool opened_ = false;
    DealerTime replyDeadline_{};
};

}  // namespace tarvo
