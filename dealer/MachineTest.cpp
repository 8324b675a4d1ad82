#include "dealer/MachineTest.h"

#include "dealer/MachineCodes.h"

namespace tarvo {

DealerEffects MachineTest::begin(DealerTime now) {
    phase_ = Phase::Opening;
    if (serialPort_ < 1 || serialPort_ > 4)
        return portOpened(false, now);
    return {OpenPort{machineModeString(serialPort_), false}};
}

DealerEffects MachineTest::portOpened(bool ok, DealerTime now) {
    opened_ = ok;
    if (!ok)
        return tell("Error", "This doesn't seem to be a valid port");
    DealerEffects out{SendByte{CmdStart}, SendByte{CmdBarCoded}};
    for (std::uint8_t pocket : {CmdPocketSouth, CmdPocketWest, CmdPocketEast, CmdPocketNorth}) {
        for (int i = 0; i < 13; ++i)
            out.push_back(SendByte{pocket});
    }
    phase_ = Phase::WaitingForReply;
    replyDeadline_ = now + replyWait_;
    return out;
}

DealerEffects MachineTest::bytesReceived(std::span<const std::uint8_t> bytes, DealerTime) {
    if (phase_ != Phase::WaitingForReply || bytes.empty())
        return {};
    if (bytes[0] == ReplyReady) {
        return tell("Looking Good",
                    "The four suits (for bar coded cards)| should now be separated");
    }
    return tell("Error", "Check the machine|and connections.");
}

DealerEffects MachineTest::tick(DealerTime now) {
    if (phase_ != Phase::WaitingForReply || now < replyDeadline_)
        return {};
    return tell("Error", "Check the machine|and connections.");
}

DealerEffects MachineTest::lineLost(DealerTime) {
    if (phase_ != Phase::WaitingForReply)
        return {};
    return tell("Error", "Check the machine|and connections.");
}

DealerEffects MachineTest::stopRequested(DealerTime now) {
    return lineLost(now);
}

std::optional<DealerTime> MachineTest::deadline() const {
    if (phase_ == Phase::WaitingForReply)
        return replyDeadline_;
    return std::nullopt;
}

DealerEffects MachineTest::tell(const char* title, const char* text) {
    phase_ = Phase::Told;
    return {AskOperator{{title, text, {"OK"}, 1, DialogRequest::Icon::None}}};
}

DealerEffects MachineTest::answered(int, DealerTime) {
    if (phase_ != Phase::Told)
        return {};
    phase_ = Phase::Done;
    if (opened_)
        return {ClosePort{}};
    return {};
}

}  // namespace tarvo
