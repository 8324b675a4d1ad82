#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "data/Store.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

// Adds events of 24 boards each, one transaction per event, forever; tells the parent through
// `ready` once the first change is under way.
[[noreturn]] void addEventsUntilKilled(const std::filesystem::path& folder, int ready,
                                       bool holdOpenTransaction) {
    auto store = Store::open(folder);
    if (!store)
        _exit(2);
    for (int e = 1;; ++e) {
        Transaction transaction = store.value()->transaction();
        Event event;
        event.name = "Event " + std::to_string(getpid()) + "-" + std::to_string(e);
        event.category = 1;
        auto stored = store.value()->events().insert(event);
        if (!stored)
            _exit(3);
        for (int n = 1; n <= 24; ++n) {
            Hand hand;
            hand.event = stored.value().event;
            hand.number = n;
            if (!store.value()->hands().insert(hand))
                _exit(4);
            if (e == 1 && n == 12) {
                char signal = 1;
                if (write(ready, &signal, 1) != 1)
                    _exit(5);
                if (holdOpenTransaction)
                    pause();
            }
        }
        if (!transaction.commit())
            _exit(6);
    }
}

void killChildWhileItWrites(const std::filesystem::path& folder, bool holdOpenTransaction,
                            std::chrono::milliseconds extra) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        addEventsUntilKilled(folder, pipeEnds[1], holdOpenTransaction);
    }
    close(pipeEnds[1]);
    char signal = 0;
    ASSERT_EQ(read(pipeEnds[0], &signal, 1), 1);
    close(pipeEnds[0]);
    std::this_thread::sleep_for(extra);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << WEXITSTATUS(status);
}

void expectEveryEventComplete(const std::filesystem::path& folder) {
    auto store = Store::open(folder);
    ASSERT_TRUE(store.ok()) << store.error().text;
    EXPECT_TRUE(store.value()->damagedFiles().empty());
    std::int64_t boards = 0;
    for (const Event& event : store.value()->events().byNumber()) {
        EXPECT_EQ(store.value()->hands().countOfEvent(event.event), 24) << event.name;
        boards += 24;
    }
    EXPECT_EQ(store.value()->hands().count(), boards);
}

TEST(CrashSafetyTest, AKilledHalfWayChangeLeavesNothingBehind) {
    testing::TempFolder folder;
    killChildWhileItWrites(folder.path(), true, std::chrono::milliseconds(0));
    expectEveryEventComplete(folder.path());
    auto store = Store::open(folder.path());
    EXPECT_EQ(store.value()->events().count(), 0);
}

TEST(CrashSafetyTest, KillsAtAnyMomentLeaveOnlyWholeEvents) {
    testing::TempFolder folder;
    for (int round = 0; round < 5; ++round) {
        killChildWhileItWrites(folder.path(), false, std::chrono::milliseconds(15 + 23 * round));
        expectEveryEventComplete(folder.path());
    }
}

}  // namespace
}  // namespace tarvo
