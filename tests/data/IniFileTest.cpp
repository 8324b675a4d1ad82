#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/IniFile.h"
#include "tests/support/TempFolder.h"

namespace tarvo {
namespace {

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class IniFileTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    std::filesystem::path path = folder / "MERIXD.ini";

    void write(const std::string& text) { std::ofstream(path) << text; }
};

TEST_F(IniFileTest, SectionsAndKeysAreFoundWithoutRegardToCase) {
    write("; settings\n[Preferences]\nTfile = C:/deals/ \nEnterTab=\"Y\"\n");
    EXPECT_EQ(IniFile::read(path, "preferences", "TFILE"), "C:/deals/");
    EXPECT_EQ(IniFile::read(path, "PREFERENCES", "entertab"), "Y");
    EXPECT_EQ(IniFile::read(path, "Preferences", "Missing", "dflt"), "dflt");
    EXPECT_EQ(IniFile::read(folder / "absent.ini", "A", "B", "none"), "none");
}

TEST_F(IniFileTest, WritingOneKeyKeepsEverythingElse) {
    write(
        "; keep me\n[General]\nVersion=Version "
        "2.30\nOther=1\n\n[Defaults]\nCatDescript=Teaching\n");
    ASSERT_TRUE(IniFile::write(path, "general", "version", "Version 2.40").ok());
    ASSERT_TRUE(IniFile::write(path, "Defaults", "CategoryDefaults", "2").ok());
    ASSERT_TRUE(IniFile::write(path, "New", "Key", "v").ok());
    EXPECT_EQ(contents(path),
              "; keep me\n[General]\nversion=Version 2.40\nOther=1\n\n[Defaults]\n"
              "CatDescript=Teaching\nCategoryDefaults=2\n\n[New]\nKey=v\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "MERIXD.ini.tmp"));
}

TEST_F(IniFileTest, KeysInOtherSectionsAreNotTouched) {
    write("[A]\nKey=1\n[B]\nKey=2\n");
    IniFile ini = IniFile::load(path);
    ini.setValue("B", "key", "3");
    ini.remove("A", "KEY");
    ASSERT_TRUE(ini.save().ok());
    EXPECT_EQ(contents(path), "[A]\n[B]\nkey=3\n");
}

TEST_F(IniFileTest, ASectionNamedGeneralIsAnOrdinarySection) {
    ASSERT_TRUE(IniFile::write(path, "General", "Version", "Version 2.40").ok());
    EXPECT_EQ(contents(path), "[General]\nVersion=Version 2.40\n");
}

}  // namespace
}  // namespace tarvo
