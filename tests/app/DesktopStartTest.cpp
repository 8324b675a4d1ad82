// The program started for its windows (no command), as a desktop launcher starts it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace tarvo::testing {
namespace {

using namespace std::chrono_literals;

TEST(DesktopStartTest, AMistypedDataFolderIsNeverMade) {
    TempFolder root;
    const std::filesystem::path missing = root / "mistyped" / "data";
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ChildProcess tarvo({TARVO_PROGRAM, "--data", missing.string()});
    ASSERT_TRUE(tarvo.started());
    // The program says so in a box (which nobody answers here) and on standard error.
    for (int i = 0; i < 30 && !std::filesystem::exists(root / "mistyped") && tarvo.running(); ++i)
        std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(std::filesystem::exists(root / "mistyped")) << "only --create makes a folder";
    tarvo.signal(SIGTERM);
    tarvo.wait(10s);
    EXPECT_NE(tarvo.errors.find("The data folder " + missing.string() + " does not exist."),
              std::string::npos)
        << tarvo.errors;
}

}  // namespace
}  // namespace tarvo::testing
