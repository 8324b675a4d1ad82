#pragma once

#include <string>

#include <termios.h>

namespace tarvo {

// The command line operator's keyboard, read straight from a descriptor so that it can be
// waited on together with the port: whole lines for the answers to boxes, Esc while dealing,
// and Ctrl+C at a prompt through the interrupt descriptor. On a terminal, keys are taken one
// by one (no Enter needed for Esc) except while a line is asked for.
class OperatorInput {
  public:
    enum class Read { Line, End, Interrupted };

    static constexpr char kEscape = '\x1b';

    // `interruptFd` (-1: none) turns readable on Ctrl+C; it is watched, never drained.
    OperatorInput(int inputFd, int interruptFd);
    ~OperatorInput();
    OperatorInput(const OperatorInput&) = delete;
    OperatorInput& operator=(const OperatorInput&) = delete;

    // Waits for a whole line (without its end). End when the input has ended without one.
    Read readLine(std::string& line);
    // The descriptor to watch while dealing; -1 once the input has ended.
    int descriptor() const { return ended_ ? -1 : fd_; }
    // Takes what has arrived without waiting; true when it held Esc, which is dropped with
    // the rest of its line. Other keys stay for the next readLine.
    bool takeEscape();
    bool ended() const { return ended_; }

  private:
    // Reads what the descriptor holds into the buffer; false at its end.
    bool fill();
    void keysMode(bool on);

    int fd_;
    int interruptFd_;
    std::string buffer_;
    bool ended_ = false;
    bool terminal_ = false;
    termios saved_{};
};

}  // namespace tarvo
