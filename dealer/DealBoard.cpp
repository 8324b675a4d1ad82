/*
 * Runs one board's exchange with the dealing machine as a state machine over Phase. Each public
 * call takes one event: a port result, a byte, an operator answer, a stop, a lost line, a failed
 * write or a tick. Instead of doing I/O, each call pushes effects onto out, such as OpenPort,
 * SendByte, AskOperator and BoardEnded. Status, counters and the retry, stop and failed flags live
 * in the shared DealingWindowState. A board begins with start(), and deadline() tells the caller
 * when tick() is due. Every ending goes through ended(), which pushes one BoardEnded.
 */
#include "dealer/DealBoard.h"

#include "dealer/BoardText.h"
#include "dealer/MachineCodes.h"
#include "hands/BoardConditions.h"

namespace tarvo {

namespace {

// This is the width that centred() fits summary lines into; longer text is cut to it.
constexpr std::size_t kSummaryWidth = 50;
const std::string kMachineLost =
    "Lost contact with the dealing machine. Check that it is on and connected.";
const std::string kLineHeld =
    "The dealing machine does not take commands: the line is held (XOFF) or the cable is "
    "loose. Check the machine. You'll have to redeal this hand";

// Replies 21 and 22 name their seats. Any other value reads as East, and takeReply only passes 23
// here besides those two.
std::string extraCardText(std::uint8_t reply) {
    switch (reply) {
        case 21:
            return "An extra Card has gone to South. You'll have to redeal this hand";
        case 22:
            return "An extra Card has gone to West. You'll have to redeal this hand";
        default:
            return "An extra Card has gone to East. You'll have to redeal this hand";
    }
}

// Replies 25 to 27 name their seats. The default, which takeReply reaches with 28, reads as South.
std::string missedCardText(std::uint8_t reply) {
    switch (reply) {
        case 25:
            return "Card did not go to North. You'll have to redeal this hand";
        case 26:
            return "Card did not go to West. You'll have to redeal this hand";
        case 27:
            return "Card did not go to East. You'll have to redeal this hand";
        default:
            return "Card did not go to South. You'll have to redeal this hand";
    }
}

// Reply 33 offers only Retry and Cancel, while 34 and 35 add Send to North. answerRecoverable
// reads the buttons as 1, 2 and 3 in this order.
DialogRequest recoverableDialog(std::uint8_t reply) {
    DialogRequest dialog;
    dialog.title = "Recoverable Error";
    dialog.icon = DialogRequest::Icon::Warning;
    if (reply == 33) {
        dialog.text = "Card Did Not Go";
        dialog.buttons = {"&Retry", "&Cancel"};
    } else {
        dialog.text = reply == 34 ? "Card Read Error" : "Duplicate Card or Card Read Error";
        dialog.buttons = {"&Retry", "&Cancel", "&Send to North"};
    }
    return dialog;
}

// Only the title and text are set; the icon and buttons keep the DialogRequest defaults.
DialogRequest box(std::string title, std::string text) {
    DialogRequest dialog;
    dialog.title = std::move(title);
    dialog.text = std::move(text);
    return dialog;
}

}  // namespace

void DealBoard::start(const PocketTable& pockets, int boardNumber, DealerTime now,
                      DealerEffects& out) {
    number_ = boardNumber;
    pockets_ = pockets;
    // The per-board flags are cleared because the same object deals board after board.
    lineLost_ = false;
    stopped_ = false;
    refused_ = !pockets.complete();
    // An incomplete pocket table ends the board as Refused before any port request or byte goes
    // out.
    if (refused_) {
        window_.failed = true;
        window_.setStatus("Board #" + boardNumberText(boardNumber) + " cannot be dealt: " +
                              pockets.problem() + ". Nothing was sent to the machine.",
                          out);
        phase_ = Phase::Ended;
        ended(BoardOutcome::Refused, out);
        return;
    }
    window_.setStatus("Attempting to communicate with dealing machine", out);
    window_.failed = false;
    OpenMachinePort(now, out);
}

// A port already marked open is reused. Otherwise only settings 1 to 4 request a port, and
// portOpen is set at once; portOpened clears it again on failure.
void DealBoard::OpenMachinePort(DealerTime now, DealerEffects& out) {
    if (window_.portOpen) {
        startMachine(now, out);
        return;
    }
    if (settings_.serialPort >= 1 && settings_.serialPort <= 4) {
        window_.portOpen = true;
        phase_ = Phase::OpeningPort;
        out.push_back(OpenPort{machineModeString(settings_.serialPort), true});
        return;
    }
    // Any other setting asks the operator. Any answer except no answer then goes straight on to
    // startMachine.
    ask(Phase::PortErrorBox, box("Port Error", "Unable to Initialise Communication Port"), out);
}

void DealBoard::portOpened(bool ok, DealerTime now, DealerEffects& out) {
    // A port result counts only in OpeningPort; in any other phase it is dropped.
    if (phase_ != Phase::OpeningPort)
        return;
    if (ok) {
        startMachine(now, out);
    } else {
        // A port that did not open is not held: the next board tries again.
        window_.portOpen = false;
        ask(Phase::PortErrorBox, box("Port Error", "Unable to Initialise Communication Port"), out);
    }
}

void DealBoard::startMachine(DealerTime now, DealerEffects& out) {
    // Counters are zeroed before CmdStart, and the next byte picks bar-coded or standard mode. The
    // ready reply must come by readyDeadline_, which tick() checks.
    window_.resetCounters(out);
    send(CmdStart, out);
    send(settings_.barCoded ? CmdBarCoded : CmdStandard, out);
    readyDeadline_ = now + settings_.readyWait;
    phase_ = Phase::WaitingForReady;
}

void DealBoard::takeByte(std::uint8_t byte, DealerTime now, DealerEffects& out) {
    // Bytes that arrive in any other phase, such as while a dialog is open, are dropped.
    if (phase_ == Phase::WaitingForReady) {
        takeReady(byte, now, out);
    } else if (phase_ == Phase::Dealing) {
        // Any byte while dealing counts as a sign of life. It restarts the silence limit that
        // tick() and deadline() measure from lastHeard_.
        lastHeard_ = now;
        takeReply(byte, now, out);
    }
}

void DealBoard::takeReady(std::uint8_t byte, DealerTime now, DealerEffects& out) {
    // The first byte after start must be ReplyReady, and anything else fails the board at once.
    if (byte != ReplyReady) {
        failWith("PROBLEM. Is the Dealing Machine on?", out);
        return;
    }
    window_.setStatus("OK. Machine responded.", out);
    // All pocket codes, for cards 1 to kCards, go out in one burst as soon as the machine is
    // ready.
    for (int card = 1; card <= PocketTable::kCards; ++card)
        send(pockets_.codeToSend(card), out);
    lastHeard_ = now;
    backToDealing(now, out);
}

void DealBoard::takeReply(std::uint8_t reply, DealerTime now, DealerEffects& out) {
    // Replies that keep dealing going break to backToDealing at the end, which puts the status
    // back to "Dealing Board #n". Replies that end the board or open a dialog return first, so
    // their phase is not overwritten.
    switch (reply) {
        case ReplyReady:
            break;
        // Replies 1 to 4 are pockets, and each adds one card to the seat that seatOfPocket gives.
        case 1:
        case 2:
        case 3:
        case 4:
            countCard(reply, out);
            break;
        case ReplyBoardFinished:
            window_.RetryCount = 0;
            succeed(out);
            return;
        case ReplyPedal:
            window_.setStatus("Foot pedal has no effect during dealing", out);
            break;
        // ReplyGoOn is answered with a bare CmdContinue, without the status that sendContinue
        // would set.
        case ReplyGoOn:
            send(CmdContinue, out);
            break;
        case 21:
        case 22:
        case 23:
            failWith(extraCardText(reply), out);
            return;
        // An extra card to North does not fail the board; the counters are checked when the
        // machine reports the board finished.
        case 24:
            window_.setStatus("An extra Card has gone to North. You May have to redeal this hand",
                              out);
            sendContinue(out);
            break;
        case 25:
        case 26:
        case 27:
        case 28:
            failWith(missedCardText(reply), out);
            return;
        case 31:
        case 32:
            window_.setStatus("No Card Box. Please insert correctly.", out);
            window_.setSummary("Reposition Card box OR press Foot Pedal to halt", out);
            ask(
                Phase::NoCardBoxDialog,
                [] {
                    DialogRequest dialog = box("No Card Box", "Reposition Box or restart?");
                    dialog.buttons = {"Reposition", "Restart&"};
                    dialog.icon = DialogRequest::Icon::Warning;
                    return dialog;
                }(),
                out);
            return;
        // retryOrAsk either continues with phase still Dealing or opens the recoverable dialog.
        // The phase check keeps backToDealing from overwriting that dialog's phase.
        case 33:
        case 34:
        case 35:
            retryOrAsk(reply, out);
            if (phase_ != Phase::Dealing)
                return;
            break;
        default:
            // Replies 37 to 45 get the extra-card text, and every other unlisted value fails with
            // the generic one.
            if (reply >= 37 && reply <= 45) {
                failWith("Extra card gone to one pocket. You'll have to redeal this hand", out);
            } else {
                failWith(
                    "You're not having much luck on this hand! Let's try it again from the start",
                    out);
            }
            return;
    }
    backToDealing(now, out);
}

void DealBoard::countCard(std::uint8_t pocket, DealerEffects& out) {
    Seat seat = PocketTable::seatOfPocket(pocket);
    window_.setCounter(seat, window_.counter(seat) + 1, out);
    // Each counted card clears the retry count, so the silent retries in retryOrAsk count again
    // from every card dealt.
    window_.RetryCount = 0;
}

void DealBoard::retryOrAsk(std::uint8_t reply, DealerEffects& out) {
    // For example, with RetryCount at 0, 1 and 2 the fault is answered with a continue and the
    // count rises to 3. The next fault in a row opens the dialog. The count is not reset by the
    // dialog, so after a Retry a further fault asks again at once unless a card was counted in
    // between.
    if (window_.RetryCount < 3) {
        ++window_.RetryCount;
        sendContinue(out);
        return;
    }
    // The fault is kept so answerRecoverable and the Wrong Card answer know which reply led to the
    // dialog.
    faultReply_ = reply;
    window_.setStatus(reply == 33 ? "Card Did Not Go"
                                  : "You must use the Mouse or Keyboard to recover from this "
                                    "error. [Enter key] to accept Retry",
                      out);
    ask(Phase::RecoverableDialog, recoverableDialog(reply), out);
}

void DealBoard::answered(int button, DealerTime now, DealerEffects& out) {
    // The phase is copied first because the handlers below change phase_.
    Phase phase = phase_;
    bool boxOpen = phase == Phase::PortErrorBox || phase == Phase::NoCardBoxDialog ||
                   phase == Phase::RecoverableDialog || phase == Phase::WrongCardBox;
    // If an open box gets no answer, the board fails and the message names that box's title.
    if (boxOpen && button == kNobodyAnswers) {
        failWith("Nobody answered \"" + asked_ + "\". You'll have to redeal this hand", out);
        return;
    }
    // From the Port Error box, any other answer goes on to startMachine.
    if (phase == Phase::PortErrorBox) {
        startMachine(now, out);
        return;
    }
    // Answers that arrive in other phases are ignored.
    if (phase != Phase::NoCardBoxDialog && phase != Phase::RecoverableDialog &&
        phase != Phase::WrongCardBox) {
        return;
    }
    // Dealing is set before the handlers so that fail() can replace it with Ended. The check at
    // the end then skips backToDealing.
    phase_ = Phase::Dealing;
    // If the line was lost while the dialog was open, lineLost only marked it; the board fails
    // here before anything is sent.
    if (lineLost_) {
        failWith(kMachineLost, out);
        return;
    }
    if (phase == Phase::NoCardBoxDialog) {
        answerNoCardBox(button, out);
    } else if (phase == Phase::RecoverableDialog) {
        answerRecoverable(button, out);
    } else {
        // Any answer to the Wrong Card box resumes dealing.
        sendContinue(out);
        if (faultReply_ == 35)
            window_.setStatus("Unknown Card Gone to North Pocket", out);
    }
    if (phase_ == Phase::Dealing) {
        lastHeard_ = now;
        backToDealing(now, out);
    }
}

void DealBoard::answerNoCardBox(int button, DealerEffects& out) {
    // Button 1 continues and button 2 fails the board with no new status. Any other value sends
    // nothing and simply resumes.
    if (button == 1) {
        sendContinue(out);
    } else if (button == 2) {
        fail(out);
    }
}

void DealBoard::answerRecoverable(int button, DealerEffects& out) {
    if (button == 1) {
        sendContinue(out);
    } else if (button == 2) {
        failWith("Dealing Cancelled.", out);
    } else if (button == 3 && faultReply_ != 33) {
        sendUnknownToNorth(out);
        ask(Phase::WrongCardBox,
            box("Wrong Card sent North", "Fix and/or press [Enter] to continue"), out);
    }
}

void DealBoard::stopRequested(DealerTime, DealerEffects& out) {
    // A dialog has its own way out: there the request is only kept, so that a board that
    // fails from the dialog says it was stopped.
    if (!running())
        return;
    // StopRequested is read into stopped_ by fail() and then cleared by sendStop, which also sets
    // the stop status.
    window_.StopRequested = true;
    if (takingBytes())
        fail(out);
}

// Outside the byte phases the loss is only recorded. answered() fails the board later, and fail()
// reports MachineLost ahead of Stopped.
void DealBoard::lineLost(DealerTime, DealerEffects& out) {
    if (takingBytes()) {
        lineLost_ = true;
        failWith(kMachineLost, out);
    } else if (running()) {
        lineLost_ = true;
    }
}

// A refused write ends any running board, including one waiting on a dialog.
void DealBoard::writeFailed(DealerTime, DealerEffects& out) {
    if (running())
        failWith(kLineHeld, out);
}

void DealBoard::tick(DealerTime now, DealerEffects& out) {
    // There are two timers: the ready deadline set in startMachine, and the silence measured from
    // lastHeard_. Reaching the time exactly counts as expired.
    if (phase_ == Phase::WaitingForReady && now >= readyDeadline_) {
        failWith("Machine is not responding. Check that it is on and connected.", out);
    } else if (phase_ == Phase::Dealing && now >= lastHeard_ + settings_.silenceLimit) {
        failWith("Machine has stopped responding. Check that it is on and connected.", out);
    }
}

// This mirrors tick(), so a caller can schedule the next tick. There is no deadline while the port
// opens or a dialog is open.
std::optional<DealerTime> DealBoard::deadline() const {
    if (phase_ == Phase::WaitingForReady)
        return readyDeadline_;
    if (phase_ == Phase::Dealing)
        return lastHeard_ + settings_.silenceLimit;
    return std::nullopt;
}

void DealBoard::backToDealing(DealerTime, DealerEffects& out) {
    phase_ = Phase::Dealing;
    window_.setStatus("Dealing Board #" + boardNumberText(number_), out);
}

void DealBoard::ask(Phase phase, DialogRequest dialog, DealerEffects& out) {
    phase_ = phase;
    // The title is kept for the "Nobody answered" message in answered().
    asked_ = dialog.title;
    out.push_back(AskOperator{std::move(dialog)});
}

void DealBoard::send(std::uint8_t byte, DealerEffects& out) {
    out.push_back(SendByte{byte});
}

void DealBoard::sendContinue(DealerEffects& out) {
    send(CmdContinue, out);
    window_.setStatus("Right on!", out);
}

void DealBoard::sendUnknownToNorth(DealerEffects& out) {
    send(CmdUnknownToNorth, out);
    window_.setStatus("Sending Unknown Card to North.", out);
}

// CmdStop is always sent, but the stop status appears only when the operator asked for the stop.
void DealBoard::sendStop(DealerEffects& out) {
    send(CmdStop, out);
    if (window_.StopRequested) {
        window_.StopRequested = false;
        window_.setStatus("Dealing Stopped at Your Request", out);
    }
}

void DealBoard::failWith(const std::string& status, DealerEffects& out) {
    window_.setStatus(status, out);
    fail(out);
}

void DealBoard::fail(DealerEffects& out) {
    // stopped_ must be read before sendStop, because sendStop clears StopRequested. The outcome is
    // chosen in order: lost line, then stop, then plain failure.
    stopped_ = window_.StopRequested;
    sendStop(out);
    window_.failed = true;
    phase_ = Phase::Ended;
    ended(lineLost_  ? BoardOutcome::MachineLost
          : stopped_ ? BoardOutcome::Stopped
                     : BoardOutcome::Failed,
          out);
}

void DealBoard::succeed(DealerEffects& out) {
    std::string number = boardNumberText(number_);
    // A finished report counts only when every counter reads 13. If not, North at 14 picks the
    // unknown-card warning and any other mismatch picks the general one, and the board fails.
    if (!window_.allCountersAre(13)) {
        finishMiscounted(window_.counter(Seat::North) == 14
                             ? "Warning! Last Board:Unknown card send to North"
                             : "Warning. Last Board Incorrectly Dealt",
                         out);
        return;
    }
    window_.setStatus("Hand # " + number + " was successfully dealt", out);
    window_.setSummary(centred("Last board successfully dealt:#" + number, kSummaryWidth), out);
    phase_ = Phase::Ended;
    ended(BoardOutcome::Dealt, out);
}

void DealBoard::ended(BoardOutcome outcome, DealerEffects& out) {
    // The counters are copied in kRecordSeatOrder, and the dealt flag is true only for
    // BoardOutcome::Dealt.
    BoardEnded end{number_, outcome == BoardOutcome::Dealt, outcome, {}};
    for (std::size_t i = 0; i < kRecordSeatOrder.size(); ++i)
        end.counters[i] = window_.counter(kRecordSeatOrder[i]);
    out.push_back(end);
}

// The machine says the board is finished, but its pockets do not hold 13 cards each: the
// board is not as stored, so it fails.
void DealBoard::finishMiscounted(const std::string& summary, DealerEffects& out) {
    std::string counts;
    // Counts are listed North, East, South, West, separated by commas.
    for (Seat seat : {Seat::North, Seat::East, Seat::South, Seat::West}) {
        counts += (counts.empty() ? "" : ", ") + std::string(seatName(seat)) + " " +
                  std::to_string(window_.counter(seat));
    }
    // The summary is set first, and failWith then sets the status and ends the board.
    window_.setSummary(centred(summary, kSummaryWidth), out);
    failWith("Board #" + boardNumberText(number_) +
                 " was not dealt as stored: the machine finished with " + counts +
                 " cards. You'll have to redeal this hand",
             out);
}

}  // namespace tarvo
