#include "SchemeFile.h"

#include <sqlite3.h>

#include <gtest/gtest.h>
#include <fstream>

#include "Reference.h"
#include "Text.h"

namespace kalendo {
namespace {

using namespace test;

// Every field as text, in file order, to compare whole records.
struct Collect {
    std::vector<std::string>& out;
    void operator()(const char*, const std::string& text, int) { out.push_back(text); }
    template <class Number>
    void operator()(const char*, const Number& n, int) {
        out.push_back(std::to_string(n));
    }
    template <class Element, std::size_t N>
    void operator()(const char* name, const std::array<Element, N>& table, int width) {
        for (const Element& element : table) {
            (*this)(name, element, width);
        }
    }
};

std::vector<std::string> fieldsOf(const SchemeRecord& record) {
    std::vector<std::string> fields;
    SchemeRecord::forEachField(record, Collect{fields});
    return fields;
}

// Gives every field a value of its own, as far as its width allows.
struct Fill {
    int& counter;
    void operator()(const char*, std::string& text, int width) {
        text = cutText(std::to_string(++counter) + "é", static_cast<std::size_t>(width));
    }
    template <class Number>
    void operator()(const char*, Number& n, int) {
        n = static_cast<Number>(++counter % 7 + 1);
    }
    template <class Element, std::size_t N>
    void operator()(const char* name, std::array<Element, N>& table, int width) {
        for (Element& element : table) {
            (*this)(name, element, width);
        }
    }
};

SchemeRecord distinctRecord(std::int32_t sysId) {
    SchemeRecord record;
    int counter = 0;
    SchemeRecord::forEachField(record, Fill{counter});
    record.sysId = sysId;
    return record;
}

void execute(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

TEST(SchemeFile, ResolvesTheFileNameFromTheFolder) {
    EXPECT_EQ(SchemeFile::resolvePath(""), "CAL.DAT");
    EXPECT_EQ(SchemeFile::resolvePath("   "), "CAL.DAT");
    EXPECT_EQ(SchemeFile::resolvePath("/srv/cal/"), "/srv/cal/CAL.DAT");
    EXPECT_EQ(SchemeFile::resolvePath("C:\\Tarvo\\  "), "C:\\Tarvo\\CAL.DAT");
    EXPECT_EQ(SchemeFile::resolvePath("/srv/cal/schemes.db"), "/srv/cal/schemes.db");
}

TEST(SchemeFile, SavedRecordsComeBackWithEveryField) {
    TempFolder folder;
    const SchemeFile file((folder.path() / "CAL.DAT").string());
    const SchemeRecord first = distinctRecord(1);
    SchemeRecord second = SchemeRecord::defaults(2);
    second.description = "Lundi";
    ASSERT_TRUE(file.save(first));
    ASSERT_TRUE(file.save(second));
    EXPECT_EQ(fieldsOf(*file.load(1)), fieldsOf(first));
    EXPECT_EQ(fieldsOf(*file.load(2)), fieldsOf(second));
    second.firstDay = 5;
    ASSERT_TRUE(file.save(second));  // replaces
    EXPECT_EQ(file.load(2)->firstDay, 5);
    EXPECT_EQ(file.list(), (std::vector<std::pair<std::int32_t, std::string>>{
                               {1, first.description}, {2, "Lundi"}}));
}

TEST(SchemeFile, TextsAreCutToTheirWidthsByCharacter) {
    TempFolder folder;
    const SchemeFile file((folder.path() / "CAL.DAT").string());
    SchemeRecord record = SchemeRecord::defaults(4);
    record.monthShort[0] = "Jänner";
    record.dayLetter[0] = "Søndag";
    ASSERT_TRUE(file.save(record));
    const SchemeRecord loaded = *file.load(4);
    EXPECT_EQ(loaded.monthShort[0], "Jän");
    EXPECT_EQ(loaded.dayLetter[0], "S");
}

TEST(SchemeFile, MissingOrForeignFilesHoldNoScheme) {
    TempFolder folder;
    const SchemeFile missing((folder.path() / "CAL.DAT").string());
    EXPECT_FALSE(missing.load(0).has_value());
    EXPECT_TRUE(missing.list().empty());
    EXPECT_FALSE(std::filesystem::exists(missing.path()));  // reading creates nothing
    EXPECT_EQ(fieldsOf(missing.loadOrDefaults(3)), fieldsOf(SchemeRecord::defaults(3)));

    const auto foreign = folder.path() / "notes.txt";
    std::ofstream(foreign) << "not a database";
    EXPECT_FALSE(SchemeFile(foreign.string()).load(1).has_value());

    ASSERT_TRUE(missing.save(SchemeRecord::defaults(1)));
    EXPECT_FALSE(missing.load(2).has_value());
}

TEST(SchemeFile, OlderLayoutsKeepDefaultsForWhatTheyLack) {
    TempFolder folder;
    const auto path = folder.path() / "CAL.DAT";
    execute(path,
            "CREATE TABLE cal (sysid INTEGER PRIMARY KEY, firstday INTEGER, days_2 TEXT);"
            "INSERT INTO cal VALUES (6, 2, 'Lun');"
            "INSERT INTO cal VALUES (7, NULL, NULL);");
    const SchemeFile file(path.string());
    const SchemeRecord six = *file.load(6);
    EXPECT_EQ(six.firstDay, 2);
    EXPECT_EQ(six.dayShort[1], "Lun");
    EXPECT_EQ(six.dayShort[2], "Tue");
    EXPECT_EQ(six.monthLong[11], "December");
    EXPECT_EQ(file.load(7)->firstDay, 1);

    SchemeRecord record = SchemeRecord::defaults(8);
    record.wallpaper = "tiles.png";
    ASSERT_TRUE(file.save(record));  // adds the missing columns
    EXPECT_EQ(file.load(8)->wallpaper, "tiles.png");
    EXPECT_EQ(file.load(6)->dayShort[1], "Lun");
}

}  // namespace
}  // namespace kalendo
