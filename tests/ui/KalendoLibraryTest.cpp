#include <gtest/gtest.h>

#include <QLibrary>

#include "data/IniFile.h"
#include "shell/AppContext.h"
#include "shell/Preferences.h"
#include "tests/support/TempFolder.h"
#include "ui/KalendoLibrary.h"

namespace tarvo::ui {
namespace {

const QString kBuiltLibrary = QStringLiteral(TARVO_BINARY_DIR "/kalendo/libkalendo.so");

class KalendoLibraryTest : public ::testing::Test {
  protected:
    tarvo::testing::TempFolder folder;
    AppPaths paths{folder.path(), folder.path()};
    Preferences preferences{paths};
};

TEST_F(KalendoLibraryTest, WithoutTheLibraryNothingIsPickedAndTheProgramGoesOn) {
    KalendoLibrary kalendo;
    EXPECT_FALSE(kalendo.load({QString::fromStdString((folder / "libkalendo.so").string()),
                               QStringLiteral("no-such-calendar-library")}));
    EXPECT_FALSE(kalendo.errorText().isEmpty());
    EXPECT_FALSE(kalendo.available());
    EXPECT_EQ(kalendo.pick("12345", "Kalendo", DatePicker::ReturnType::DayNumber, 0, nullptr), "");
    kalendo.prepare(preferences, QString::fromStdString(folder.path().string()));
    EXPECT_FALSE(std::filesystem::exists(folder / "KALENDO.INI"));
}

TEST_F(KalendoLibraryTest, StartUpPreparesTheLibrarysSettingsAndItsIniFile) {
    // Entries left by an earlier run are emptied.
    ASSERT_TRUE(IniFile::write(folder / "KALENDO.INI", "Options", "CAL3", "~OldHelp"));
    KalendoLibrary kalendo;
    ASSERT_TRUE(kalendo.load({kBuiltLibrary})) << kalendo.errorText().toStdString();
    ASSERT_TRUE(kalendo.available());
    kalendo.prepare(preferences, QString::fromStdString(folder.path().string()));
    EXPECT_EQ(kalendo.scheme(), "1");
    EXPECT_EQ(kalendo.type(), 1);
    EXPECT_EQ(kalendo.path().toStdString(), folder.path().string() + "/");
    IniFile ini = IniFile::load(folder / "KALENDO.INI");
    for (int style = 1; style <= 10; ++style) {
        auto entry = ini.value("Options", "CAL" + std::to_string(style));
        ASSERT_TRUE(entry.has_value()) << style;
        EXPECT_EQ(*entry, "") << style;
    }
}

TEST_F(KalendoLibraryTest, PickCallsTheLibraryByItsExportedNamesAndReadsItsReturnField) {
    KalendoLibrary kalendo;
    ASSERT_TRUE(kalendo.load({kBuiltLibrary}));
    kalendo.prepare(preferences, QString::fromStdString(folder.path().string()));
    // The data-only style opens no window and answers with the day it works on.
    QLibrary same(kBuiltLibrary);
    ASSERT_TRUE(same.load());
    auto* type = reinterpret_cast<std::uint8_t*>(same.resolve("KalendoType"));
    auto* returnType = reinterpret_cast<std::uint8_t*>(same.resolve("KalendoReturnType"));
    auto* workDate = reinterpret_cast<std::int32_t*>(same.resolve("klWDate"));
    ASSERT_TRUE(type && returnType && workDate);
    *type = 99;
    *workDate = 81234;
    EXPECT_EQ(kalendo.pick("0", "Kalendo", DatePicker::ReturnType::DayNumber, 0, nullptr), "81234");
    EXPECT_EQ(*returnType, 1) << "the return type is set for the call";
    *type = 1;
}

}  // namespace
}  // namespace tarvo::ui
