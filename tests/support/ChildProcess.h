#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace tarvo::testing {

// A program run as a process of its own, its standard input, output and error through pipes,
// so that a test can watch its output as it comes, type to it and signal it.
class ChildProcess {
  public:
    explicit ChildProcess(const std::vector<std::string>& command) {
        int in[2], out[2], err[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        // A fresh signal mask: the test runner may block SIGINT on its threads.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        std::vector<std::string> words = command;
        std::vector<char*> argv;
        for (auto& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        close(in[0]);
        close(out[1]);
        close(err[1]);
        input_ = in[1];
        output_ = out[0];
        error_ = err[0];
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (int fd : {input_, output_, error_})
            if (fd >= 0)
                close(fd);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }

    // Waits up to `limit` for a line of output starting with `start`; every line read is kept.
    bool waitForLine(const std::string& start, std::chrono::milliseconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (true) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            auto line = readLine(left.count() > 0 ? static_cast<int>(left.count()) : 0);
            if (!line)
                return false;
            if (line->rfind(start, 0) == 0) {
                lastLine = *line;
                return true;
            }
        }
    }
    // True when the output so far holds `text` (reading without waiting first).
    bool saw(const std::string& text) {
        while (readLine(0)) {
        }
        return output.find(text) != std::string::npos;
    }
    void type(const std::string& text) {
        [[maybe_unused]] auto written = write(input_, text.data(), text.size());
    }
    void closeInput() {
        close(input_);
        input_ = -1;
    }
    void signal(int number) { kill(pid_, number); }
    bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
    // The exit code (128 + signal when killed), or nothing when it has not ended in `limit`.
    std::optional<int> wait(std::chrono::milliseconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                saw("");
                readAll(error_, errors);
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            readLine(20);
        }
        return std::nullopt;
    }

    std::string output;    // everything read from standard output
    std::string lastLine;  // the line waitForLine found
    std::string errors;    // standard error, read when the process has ended

  private:
    // The next line of output, or nothing when none ends within `timeoutMs`.
    std::optional<std::string> readLine(int timeoutMs) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (true) {
            if (auto end = pending_.find('\n'); end != std::string::npos) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return line;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
            pollfd fd{output_, POLLIN, 0};
            if (poll(&fd, 1, left > 0 ? static_cast<int>(left) : 0) <= 0)
                return std::nullopt;
            char chunk[512];
            ssize_t got = read(output_, chunk, sizeof chunk);
            if (got <= 0)
                return std::nullopt;
            output.append(chunk, static_cast<std::size_t>(got));
            pending_.append(chunk, static_cast<std::size_t>(got));
        }
    }
    static void readAll(int fd, std::string& into) {
        pollfd ready{fd, POLLIN, 0};
        char chunk[512];
        while (poll(&ready, 1, 100) > 0) {
            ssize_t got = read(fd, chunk, sizeof chunk);
            if (got <= 0)
                return;
            into.append(chunk, static_cast<std::size_t>(got));
        }
    }

    pid_t pid_ = 0;
    int input_ = -1;
    int output_ = -1;
    int error_ = -1;
    std::string pending_;
};

}  // namespace tarvo::testing
