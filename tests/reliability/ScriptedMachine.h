#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvo::reliability {

// Where in the conversation the odd reply byte comes.
enum class ReplyPoint {
    FirstReply,     // instead of the ready reply (the ready reply follows it)
    BeforeCards,    // right after the ready reply
    MidBoard,       // after 20 cards
    AfterDialog,    // after a fault the operator answered (33 four times at card 10)
    BeforeFinish,   // after the 52nd card, before "finished"
    BetweenBoards,  // in the wait for the next card box, before the box signal
};

const char* nameOf(ReplyPoint point);

// A dealing machine on a pseudo-terminal that deals two boards by the book, except for one
// reply byte it slips in at one point of the first board (or between the boards). It keeps
// every byte the program sent.
class ScriptedMachine {
  public:
    ScriptedMachine(ReplyPoint point, std::uint8_t odd);
    ~ScriptedMachine();
    ScriptedMachine(const ScriptedMachine&) = delete;
    ScriptedMachine& operator=(const ScriptedMachine&) = delete;

    bool ready() const { return master_ >= 0; }
    const std::string& devicePath() const { return devicePath_; }
    // Everything received so far.
    std::vector<std::uint8_t> received();

  private:
    void serve();
    void take(std::uint8_t byte);
    void deal();
    void send(const std::vector<std::uint8_t>& bytes);

    ReplyPoint point_;
    std::uint8_t odd_;
    int master_ = -1;
    int slave_ = -1;  // kept open so that the line stays up between the program's opens
    int stopFd_ = -1;
    std::string devicePath_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::uint8_t> received_;
    // Parsing the program's commands.
    bool awaitingType_ = false;
    bool awaitingCodes_ = false;
    std::vector<std::uint8_t> codes_;
    int boards_ = 0;
};

}  // namespace tarvo::reliability
