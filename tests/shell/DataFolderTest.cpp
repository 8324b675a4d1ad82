/*
 * Checks how the data folder is chosen: a folder remembered in the config folder's ini file comes
 * first, then the working folder if it holds data files, and otherwise the user folder under
 * XDG_DATA_HOME or HOME/.local/share, which is made on demand. The fixture points HOME at a
 * temporary folder and clears both XDG variables for each test, so no real folder is read or made;
 * ScopedVariable restores them afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "data/IniFile.h"
#include "shell/AppContext.h"
#include "shell/DataFolder.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

// Sets an environment variable for the test's life, and puts the old value back.
class ScopedVariable {
  public:
    // An empty value unsets the variable rather than setting it to empty; the old value is kept in
    // an optional so that a variable that was absent is unset again instead of being set to "".
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; every caller passes a string
    // literal.
    const char* name_;
    std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
  protected:
    std::filesystem::path made(const std::string& name) {
        const auto path = root / name;
        std::filesystem::create_directories(path);
        return path;
    }

    testing::TempFolder root;
    // Members are built in declaration order, so root exists before HOME is pointed inside it and
    // outlives the restored variables.
    ScopedVariable home{"HOME", (root / "home").string()};
    ScopedVariable data{"XDG_DATA_HOME", ""};
    ScopedVariable configHome{"XDG_CONFIG_HOME", ""};
    std::filesystem::path config = root / "home" / ".config" / "tarvo";
};

TEST_F(DataFolderTest, TheUserFolderIsMadeWhenTheWorkingFolderHoldsNoData) {
    const auto working = made("documents");
    const auto user = root / "home" / ".local" / "share" / "tarvo";
    EXPECT_EQ(DataFolder::userFolder(), user);
    EXPECT_EQ(DataFolder::chooseDefault(working, config), user);
    EXPECT_TRUE(std::filesystem::is_directory(user));
    // Choosing the user folder creates nothing in the working folder.
    EXPECT_TRUE(std::filesystem::is_empty(working));

    // $XDG_DATA_HOME when set to an absolute folder; a relative one is ignored.
    {
        ScopedVariable xdg("XDG_DATA_HOME", (root / "xdg").string());
        EXPECT_EQ(DataFolder::chooseDefault(working, config), root / "xdg" / "tarvo");
        EXPECT_TRUE(std::filesystem::is_directory(root / "xdg" / "tarvo"));
    }
    ScopedVariable relative("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(DataFolder::userFolder(), user);
}

TEST_F(DataFolderTest, AWorkingFolderHoldingDataFilesIsStillUsed) {
    const auto working = made("club");
    // An empty file is enough: only the name and being a regular file count.
    std::ofstream(working / "Events.tdb") << "";
    EXPECT_TRUE(DataFolder::holdsDataFiles(working));
    EXPECT_EQ(DataFolder::chooseDefault(working, config), working);
    // When the working folder is used, the user folder is not created.
    EXPECT_FALSE(std::filesystem::exists(DataFolder::userFolder()));
    // Other files, or a folder of a data file's name, are no data files.
    const auto other = made("other");
    std::ofstream(other / "MERIXD.ini") << "[General]\n";
    std::filesystem::create_directory(other / "Hand.tdb");
    EXPECT_FALSE(DataFolder::holdsDataFiles(other));
}

TEST_F(DataFolderTest, TheRememberedFolderComesBeforeTheUserFolder) {
    const auto working = made("documents");
    const auto chosen = made("club data");
    ASSERT_TRUE(DataFolder::remember(config, chosen).ok());
    EXPECT_EQ(IniFile::read(config / "MerixD.ini", "Preferences", "DataFolder"), chosen.string());
    EXPECT_EQ(DataFolder::remembered(config), chosen);
    EXPECT_EQ(DataFolder::chooseDefault(working, config), chosen);

    // The standard paths (no --data) from another working folder.
    const auto before = std::filesystem::current_path();
    // The working folder is changed only for the AppPaths::standard call and put back before any
    // assertion, so a failure cannot leave the process elsewhere.
    std::filesystem::current_path(working);
    const AppPaths paths = AppPaths::standard();
    std::filesystem::current_path(before);
    EXPECT_EQ(paths.dataFolder, chosen);
    EXPECT_EQ(paths.configFolder, config);

    // A remembered folder that is gone: the user folder.
    std::filesystem::remove_all(chosen);
    EXPECT_EQ(DataFolder::chooseDefault(working, config), DataFolder::userFolder());
}

}  // namespace
}  // namespace tarvo
