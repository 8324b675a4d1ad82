#include "dealer/VirtualMachine.h"

#include <algorithm>
#include <numeric>

#include "dealer/MachineCodes.h"

namespace tarvo {

namespace {

bool recoverable(std::uint8_t reply) {
    return reply == ReplyGoOn || reply == 24 || (reply >= 31 && reply <= 35);
}

std::string cardList(const std::vector<int>& cards) {
    std::string text;
    for (int card : cards)
        text += (text.empty() ? "" : ", ") + std::to_string(card);
    return text;
}

}  // namespace

VirtualMachine::VirtualMachine(VirtualMachineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      faultPlayed_(options_.faults.size(), false) {}

void VirtualMachine::received(std::uint8_t byte, DealerTime now, Output& out) {
    if (state_ == State::AwaitCodes) {
        if (byte == CmdStop) {  // no pocket code: the program gave the board up
            out.log.push_back("board " + std::to_string(boardsStarted_) + " stopped after " +
                              std::to_string(codes_.size()) + " pocket codes");
            state_ = State::Idle;
            return;
        }
        takeCode(byte, now, out);
        return;
    }
    if (byte == CmdStart) {
        state_ = State::AwaitCardType;
        return;
    }
    switch (state_) {
        case State::AwaitCardType:
            if (byte == CmdBarCoded || byte == CmdStandard) {
                startBoard(byte, now, out);
            } else {
                out.log.push_back("card type byte " + std::to_string(byte) + " not understood");
                state_ = State::Idle;
            }
            break;
        case State::Halted:
            takeWhileHalted(byte, now, out);
            break;
        case State::Dealing:
        case State::Stuck:
        case State::Silent:
            if (byte == CmdStop) {
                out.log.push_back("board " + std::to_string(boardsStarted_) + " stopped at card " +
                                  std::to_string(nextCard_ + 1));
                state_ = State::Idle;
            }
            break;
        default:
            break;
    }
}

void VirtualMachine::startBoard(std::uint8_t cardType, DealerTime now, Output& out) {
    ++boardsStarted_;
    hopper_.resize(52);
    std::iota(hopper_.begin(), hopper_.end(), 1);
    if (cardType == CmdBarCoded)
        std::shuffle(hopper_.begin(), hopper_.end(), random_);
    nextCard_ = 0;
    toNorth_ = false;
    codes_.clear();
    delivered_ = {};
    if (playFault(0, now, out))
        return;
    out.bytes.push_back(ReplyReady);
    state_ = State::AwaitCodes;
}

void VirtualMachine::takeCode(std::uint8_t code, DealerTime now, Output& out) {
    codes_.push_back(code);
    if (codes_.size() < 52)
        return;
    checkDeal(out);
    if (hopperEmpty_) {
        halt(31, 0, out);
        return;
    }
    state_ = State::Dealing;
    due_ = now + options_.pace;
}

void VirtualMachine::checkDeal(Output& out) {
    std::array<std::vector<int>, 4> seats;
    for (int card = 1; card <= 52; ++card) {
        std::uint8_t code = codes_[static_cast<std::size_t>(card - 1)];
        if (code < 1 || code > 4) {
            out.log.push_back("pocket code " + std::to_string(code) + " for card " +
                              std::to_string(card) + " is no pocket");
            code = 4;
        }
        seats[static_cast<std::size_t>(PocketTable::seatOfPocket(code))].push_back(card);
    }
    PocketTable received = PocketTable::fromSeatCards(seats);
    std::string deal = "deal " + std::to_string(boardsStarted_);
    if (options_.expected.empty()) {
        out.log.push_back(deal + " received");
        return;
    }
    // Board k of the list is the k-th board dealt to the end; a stopped board comes again.
    auto index = static_cast<std::size_t>(boardsFinished_);
    if (const int said = options_.announced ? options_.announced->load() : 0; said > 0) {
        auto named = std::find_if(options_.expected.begin(), options_.expected.end(),
                                  [said](const FileBoard& board) { return board.number == said; });
        if (named == options_.expected.end()) {
            ++mismatches_;
            out.log.push_back("MISMATCH: " + deal + " was sent as board " +
                              std::to_string(said) + ", which is not in the list");
            return;
        }
        index = static_cast<std::size_t>(named - options_.expected.begin());
    }
    if (index >= options_.expected.size()) {
        ++mismatches_;
        out.log.push_back("MISMATCH: " + deal + " comes after the last of the " +
                          std::to_string(options_.expected.size()) + " boards expected");
        return;
    }
    const FileBoard& wanted = options_.expected[index];
    std::vector<int> differs;
    for (int card = 1; card <= 52; ++card)
        if (wanted.pockets.pocket(card) != received.pocket(card))
            differs.push_back(card);
    if (differs.empty()) {
        out.log.push_back(deal + " is board " + std::to_string(wanted.number) + " as stored");
        return;
    }
    ++mismatches_;
    std::string expected =
        "MISMATCH: " + deal + " should be board " + std::to_string(wanted.number);
    for (std::size_t i = 0; i < options_.expected.size(); ++i) {
        const FileBoard& other = options_.expected[i];
        bool same = true;
        for (int card = 1; card <= 52 && same; ++card)
            same = other.pockets.pocket(card) == received.pocket(card);
        if (same) {
            out.log.push_back(expected + " but is board " + std::to_string(other.number) +
                              (i < index ? ", dealt before" : ", which comes later"));
            return;
        }
    }
    out.log.push_back(expected + ", but is no board of the list; it differs at cards " +
                      cardList(differs));
}

void VirtualMachine::tick(DealerTime now, Output& out) {
    if (state_ == State::Dealing && now >= due_) {
        dealNextCard(now, out);
    } else if (state_ == State::BoxPause && now >= due_) {
        if (options_.boxes > 0 && boardsFinished_ % options_.boxes == 0) {
            out.bytes.push_back(ReplyPedal);
            hopperEmpty_ = true;
            out.log.push_back("pedal pressed with no cards in the hopper");
        } else {
            out.bytes.push_back(ReplyGoOn);
        }
        state_ = State::Idle;
    }
}

std::optional<DealerTime> VirtualMachine::deadline() const {
    if (state_ == State::Dealing || state_ == State::BoxPause)
        return due_;
    return std::nullopt;
}

void VirtualMachine::dealNextCard(DealerTime now, Output& out) {
    int position = static_cast<int>(nextCard_) + 1;
    if (playFault(position, now, out))
        return;
    deliver(hopper_[nextCard_], out);
    if (++nextCard_ == hopper_.size()) {
        finishBoard(now, out);
    } else {
        due_ = now + options_.pace;
    }
}

bool VirtualMachine::playFault(int card, DealerTime, Output& out) {
    for (std::size_t i = 0; i < options_.faults.size(); ++i) {
        const MachineFault& fault = options_.faults[i];
        if (faultPlayed_[i] || fault.board != boardsStarted_ || fault.card != card)
            continue;
        faultPlayed_[i] = true;
        switch (fault.kind) {
            case MachineFault::Kind::Reply:
                if (fault.reply == ReplyPedal) {
                    out.bytes.push_back(ReplyPedal);
                    continue;
                }
                halt(fault.reply, fault.times - 1, out);
                return true;
            case MachineFault::Kind::Silence:
                out.log.push_back("falling silent at card " + std::to_string(card));
                state_ = State::Silent;
                return true;
            case MachineFault::Kind::Garbage:
                garbage(out);
                state_ = State::Stuck;
                return true;
            case MachineFault::Kind::ExtraCard:
                if (card > 0)
                    deliver(hopper_[nextCard_], out);
                continue;
            case MachineFault::Kind::Xoff:
                out.bytes.push_back(kXoff);
                continue;
            case MachineFault::Kind::Exit:
                out.log.push_back("vanishing at card " + std::to_string(card));
                out.vanish = true;
                state_ = State::Silent;
                return true;
        }
    }
    return false;
}

void VirtualMachine::halt(std::uint8_t reply, int repeats, Output& out) {
    out.bytes.push_back(reply);
    haltReply_ = reply;
    repeatsLeft_ = repeats;
    state_ = recoverable(reply) ? State::Halted : State::Stuck;
}

void VirtualMachine::takeWhileHalted(std::uint8_t byte, DealerTime now, Output& out) {
    if (byte == CmdStop) {
        out.log.push_back("board " + std::to_string(boardsStarted_) + " stopped after reply " +
                          std::to_string(haltReply_));
        state_ = State::Idle;
    } else if (byte == CmdUnknownToNorth) {
        toNorth_ = true;
    } else if (byte == CmdContinue) {
        if (repeatsLeft_ > 0) {
            --repeatsLeft_;
            out.bytes.push_back(haltReply_);
            return;
        }
        if (haltReply_ == 31 || haltReply_ == 32)
            hopperEmpty_ = false;
        state_ = State::Dealing;
        due_ = now + options_.pace;
    }
}

void VirtualMachine::finishBoard(DealerTime now, Output& out) {
    out.bytes.push_back(ReplyBoardFinished);
    ++boardsFinished_;
    out.log.push_back("board " + std::to_string(boardsStarted_) + " finished: N " +
                      std::to_string(delivered_[4]) + " E " + std::to_string(delivered_[3]) +
                      " S " + std::to_string(delivered_[1]) + " W " +
                      std::to_string(delivered_[2]));
    state_ = State::BoxPause;
    due_ = now + options_.boxPause;
}

void VirtualMachine::deliver(int card, Output& out) {
    std::uint8_t pocket = codes_[static_cast<std::size_t>(card - 1)];
    if (toNorth_ || pocket < 1 || pocket > 4)
        pocket = CmdPocketNorth;
    toNorth_ = false;
    ++delivered_[pocket];
    out.bytes.push_back(pocket);
}

void VirtualMachine::garbage(Output& out) {
    std::uniform_int_distribution<int> meaningless(46, 255);
    for (int i = 0; i < 3; ++i)
        out.bytes.push_back(static_cast<std::uint8_t>(meaningless(random_)));
}

}  // namespace tarvo
