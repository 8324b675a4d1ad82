#include "dealer/DealSession.h"

#include "dealer/MachineCodes.h"

namespace tarvo {

namespace {
const std::string kWholeSetDealt = "Whole set has been dealt. Well done!";
const std::string kMachineLost =
    "Lost contact with the dealing machine. Check that it is on and connected.";
}  // namespace

DealSession::DealSession(const DealingSettings& settings, BoardNavigator& boards)
    : settings_(settings),
      boards_(boards),
      pockets_(PocketTable::fromHand(boards.current(), settings.smartSuitDisplay)),
      board_(window_, settings) {}

DealerEffects DealSession::DrawHands() {
    DealerEffects out;
    drawHands(out);
    return out;
}

DealerEffects DealSession::NextBoard() {
    boards_.next();
    return DrawHands();
}

DealerEffects DealSession::PreviousBoard() {
    boards_.previous();
    return DrawHands();
}

DealerEffects DealSession::FirstBoard() {
    boards_.first();
    return DrawHands();
}

DealerEffects DealSession::LastBoard() {
    boards_.last();
    return DrawHands();
}

void DealSession::drawHands(DealerEffects& out) {
    pockets_ = PocketTable::fromHand(boards_.current(), settings_.smartSuitDisplay);
    out.push_back(BoardShown{boards_.current().number});
}

DealerEffects DealSession::DealOneOnly(DealerTime now) {
    DealerEffects out;
    if (busy())
        return out;
    window_.StopRequested = false;
    outcome_ = Outcome::None;
    phase_ = Phase::OneOnly;
    startBoard(now, out);
    return out;
}

DealerEffects DealSession::DealFromHere(DealerTime now) {
    DealerEffects out;
    if (busy())
        return out;
    window_.StopRequested = false;
    window_.failed = false;
    stopRun_ = false;
    firstBoardOfRun_ = true;
    outcome_ = Outcome::None;
    phase_ = Phase::RunDealing;
    startBoard(now, out);
    return out;
}

DealerEffects DealSession::closeWindow() {
    DealerEffects out;
    closePort(out);
    return out;
}

void DealSession::startBoard(DealerTime now, DealerEffects& out) {
    // Whatever arrived before CmdStart cannot be a reply to it.
    pending_.clear();
    board_.start(pockets_, boards_.current().number, now, out);
    if (!board_.running())
        afterBoard(now, out);
}

void DealSession::afterBoard(DealerTime now, DealerEffects& out) {
    if (!window_.failed)
        window_.StopRequested = false;
    if (phase_ == Phase::OneOnly) {
        afterOneOnly(out);
    } else {
        afterRunBoard(now, out);
    }
    if (lineLost_)
        closePort(out);
}

void DealSession::afterOneOnly(DealerEffects& out) {
    outcome_ = window_.failed ? failedBoardOutcome() : Outcome::Dealt;
    if (window_.failed) {
        window_.failed = false;
    } else {
        if (settings_.autoForward)
            boards_.next();
        drawHands(out);
    }
    phase_ = Phase::Idle;
}

void DealSession::afterRunBoard(DealerTime, DealerEffects& out) {
    if (window_.failed)
        outcome_ = failedBoardOutcome();
    if (firstBoardOfRun_ && window_.failed) {
        sendStop(out);
        endRun(out);
        return;
    }
    firstBoardOfRun_ = false;
    if (stopRun_) {
        if (outcome_ == Outcome::None)
            outcome_ = Outcome::Stopped;
        endRun(out);
        return;
    }
    if (window_.failed) {
        // The failed board stays shown.
        sendStop(out);
        stopRun_ = true;
        endRun(out);
        return;
    }
    if (settings_.autoForward) {
        // The set ends with its highest stored board, which stays shown.
        if (boards_.atLast()) {
            wholeSetDealt(out);
            endRun(out);
            return;
        }
        boards_.next();
        drawHands(out);
    }
    window_.setStatus(
        "Insert a new card box OR press foot pedal. To STOP press <ESC> or Foot pedal with NO "
        "cards in Hopper",
        out);
    phase_ = Phase::RunWaitingForBox;
}

void DealSession::takeWaitingByte(std::uint8_t byte, DealerTime now, DealerEffects& out) {
    if (byte == ReplyGoOn) {
        endWait(now, out);
    } else if (byte == ReplyPedal) {
        window_.StopRequested = true;
        endWait(now, out);
    }
}

void DealSession::endWait(DealerTime now, DealerEffects& out) {
    if (stopRun_) {
        endRun(out);
        return;
    }
    if (!settings_.autoForward) {
        // After the highest stored board the view wraps to the lowest and the set is done.
        const bool setDone = boards_.atLast();
        boards_.next();
        window_.setSummary("", out);
        drawHands(out);
        if (setDone) {
            wholeSetDealt(out);
            endRun(out);
            return;
        }
    }
    window_.setStatus("Everything is going just fine", out);
    phase_ = Phase::RunDealing;
    startBoard(now, out);
}

void DealSession::wholeSetDealt(DealerEffects& out) {
    outcome_ = Outcome::Dealt;
    window_.setStatus(kWholeSetDealt, out);
    stopRun_ = true;
}

void DealSession::sendStop(DealerEffects& out) {
    // A refused board sent nothing, so there is nothing to stop.
    if (board_.refused())
        return;
    out.push_back(SendByte{CmdStop});
    if (window_.StopRequested) {
        window_.StopRequested = false;
        window_.setStatus("Dealing Stopped at Your Request", out);
    }
}

void DealSession::closePort(DealerEffects& out) {
    lineLost_ = false;
    if (!window_.portOpen)
        return;
    window_.portOpen = false;
    out.push_back(ClosePort{});
}

DealSession::Outcome DealSession::failedBoardOutcome() const {
    return board_.stopped() ? Outcome::Stopped : Outcome::Failed;
}

void DealSession::endRun(DealerEffects& out) {
    closePort(out);
    phase_ = Phase::Idle;
}

DealerEffects DealSession::portOpened(bool ok, DealerTime now) {
    DealerEffects out;
    board_.portOpened(ok, now, out);
    takePending(now, out);
    return out;
}

DealerEffects DealSession::bytesReceived(std::span<const std::uint8_t> bytes, DealerTime now) {
    DealerEffects out;
    if (!busy())
        return out;
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    takePending(now, out);
    return out;
}

void DealSession::takePending(DealerTime now, DealerEffects& out) {
    while (!pending_.empty()) {
        if (phase_ == Phase::RunWaitingForBox) {
            std::uint8_t byte = pending_.front();
            pending_.pop_front();
            takeWaitingByte(byte, now, out);
        } else if (phase_ != Phase::Idle && board_.takingBytes()) {
            std::uint8_t byte = pending_.front();
            pending_.pop_front();
            board_.takeByte(byte, now, out);
            if (!board_.running())
                afterBoard(now, out);
        } else {
            break;
        }
    }
    if (phase_ == Phase::Idle)
        pending_.clear();
}

DealerEffects DealSession::answered(int button, DealerTime now) {
    DealerEffects out;
    if (phase_ == Phase::Idle || !board_.running())
        return out;
    board_.answered(button, now, out);
    if (!board_.running())
        afterBoard(now, out);
    takePending(now, out);
    return out;
}

DealerEffects DealSession::stopRequested(DealerTime now) {
    DealerEffects out;
    if (phase_ == Phase::RunWaitingForBox) {
        stopRun_ = true;
        outcome_ = Outcome::Stopped;
        window_.StopRequested = true;
        window_.setStatus("Dealing halted at your request", out);
        endWait(now, out);
    } else if (phase_ != Phase::Idle) {
        board_.stopRequested(now, out);
        if (!board_.running())
            afterBoard(now, out);
    }
    return out;
}

DealerEffects DealSession::lineLost(DealerTime now) {
    DealerEffects out;
    lineLost_ = true;
    if (phase_ == Phase::RunWaitingForBox) {
        outcome_ = Outcome::MachineLost;
        window_.setStatus(kMachineLost, out);
        stopRun_ = true;
        endRun(out);
    } else if (phase_ != Phase::Idle) {
        board_.lineLost(now, out);
        if (!board_.running())
            afterBoard(now, out);
    } else {
        closePort(out);
    }
    return out;
}

DealerEffects DealSession::tick(DealerTime now) {
    DealerEffects out;
    if (phase_ == Phase::OneOnly || phase_ == Phase::RunDealing) {
        board_.tick(now, out);
        if (!board_.running())
            afterBoard(now, out);
    }
    return out;
}

DealerEffects DealSession::writeFailed(DealerTime now) {
    DealerEffects out;
    if (phase_ == Phase::OneOnly || phase_ == Phase::RunDealing) {
        board_.writeFailed(now, out);
        if (!board_.running())
            afterBoard(now, out);
    }
    return out;
}

std::optional<DealerTime> DealSession::deadline() const {
    if (phase_ == Phase::OneOnly || phase_ == Phase::RunDealing)
        return board_.deadline();
    return std::nullopt;
}

}  // namespace tarvo
