#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Hand.h"
#include "dealer/BoardNavigator.h"
#include "dealer/DealSession.h"

namespace tarvo::test {

// A valid deal for board `number`, different for every board.
Hand makeHand(int number);

// Stored boards held in memory, in board order.
class VectorNavigator : public BoardNavigator {
  public:
    explicit VectorNavigator(std::vector<Hand> hands, std::size_t index = 0)
        : hands_(std::move(hands)), index_(index) {}
    // Boards 1..count.
    static VectorNavigator ofBoards(int count, int currentNumber = 1);
    // The boards numbered so (ascending, gaps allowed).
    static VectorNavigator ofNumbers(const std::vector<int>& numbers, int currentNumber);

    const Hand& current() const override { return hands_[index_]; }
    bool atLast() const override { return index_ + 1 == hands_.size(); }
    void next() override { index_ = (index_ + 1) % hands_.size(); }
    void previous() override { index_ = (index_ + hands_.size() - 1) % hands_.size(); }
    void first() override { index_ = 0; }
    void last() override { index_ = hands_.size() - 1; }
    Hand& at(std::size_t i) { return hands_[i]; }

  private:
    std::vector<Hand> hands_;
    std::size_t index_;
};

// Drives a DealSession as a driver would, with a hand-set clock, and keeps every effect.
class SessionHarness {
  public:
    SessionHarness(DealingSettings settings, VectorNavigator boards);

    void dealOne() { take(session.DealOneOnly(now)); }
    void dealRun() { take(session.DealFromHere(now)); }
    void feed(const std::vector<std::uint8_t>& bytes) { take(session.bytesReceived(bytes, now)); }
    void answer(int button) { take(session.answered(button, now)); }
    void stop() { take(session.stopRequested(now)); }
    void loseLine() { take(session.lineLost(now)); }
    void failWrite() { take(session.writeFailed(now)); }
    void advance(std::chrono::milliseconds step);

    // Every byte sent since the last call of takeSent().
    std::vector<std::uint8_t> takeSent();
    std::vector<std::string> statuses() const;
    std::vector<std::string> summaries() const;
    std::vector<DialogRequest> dialogs() const;
    std::vector<int> boardsShown() const;
    std::vector<BoardEnded> boardsEnded() const;
    int portCloses() const;
    int portOpens() const;
    void take(DealerEffects effects);
    void clearLog() {
        log.clear();
        sentUpTo_ = 0;
    }

    bool openPortSucceeds = true;
    DealingSettings settings;
    VectorNavigator boards;
    DealSession session;
    DealerTime now{};
    DealerEffects log;

  private:
    std::size_t sentUpTo_ = 0;
};

// The replies of a board delivered as it should be: ready, 13 cards to each pocket, finished.
std::vector<std::uint8_t> readyReply();
std::vector<std::uint8_t> allCards();
std::vector<std::uint8_t> cleanBoard();
std::vector<std::uint8_t> startBytes(bool barCoded = true);

}  // namespace tarvo::test
