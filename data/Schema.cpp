#include "data/Schema.h"

namespace tarvo {

namespace {

std::string text(const char* name, int width) {
    return std::string(name) + " TEXT NOT NULL DEFAULT '' CHECK(length(" + name +
           ") <= " + std::to_string(width) + ")";
}

std::string integer(const char* name, long long low, long long high) {
    return std::string(name) + " INTEGER NOT NULL DEFAULT 0 CHECK(" + name + " BETWEEN " +
           std::to_string(low) + " AND " + std::to_string(high) + ")";
}

std::string shortInt(const char* name) {
    return integer(name, -32768, 32767);
}
std::string longInt(const char* name) {
    return integer(name, -2147483648LL, 2147483647LL);
}
std::string byteInt(const char* name) {
    return integer(name, 0, 255);
}
// A packed decimal of `digits` digits, kept as an integer scaled by its places.
std::string decimal(const char* name, int digits) {
    long long limit = 1;
    for (int i = 0; i < digits; ++i)
        limit *= 10;
    return integer(name, -(limit - 1), limit - 1);
}
std::string real(const char* name) {
    return std::string(name) + " REAL NOT NULL DEFAULT 0";
}

struct TableLayout {
    std::string table;
    std::vector<std::string> columnDefinitions;
    std::vector<std::string> indexes;  // "UNIQUE INDEX name ON T(...) WHERE ..." without schema
};

TableLayout layoutOf(DataFile file) {
    switch (file) {
        case DataFile::Category:
            return {
                "Category",
                {shortInt("id"), text("description", 50)},
                {"UNIQUE INDEX K_ID ON Category(id) WHERE id <> 0",
                 "INDEX K_Desc ON Category(description COLLATE NOCASE) WHERE description <> ''"}};
        case DataFile::Config:
            return {"Config",
                    {longInt("id"),
                     text("nsnumber", 1),
                     text("travelhead1", 20),
                     text("travellhead2", 20),
                     byteInt("card_backs"),
                     text("show_cards", 3),
                     decimal("serial_port", 1),
                     text("cardtype", 9),
                     text("repheader", 50),
                     text("repfoot1", 35),
                     text("repfoot2", 35),
                     text("repfoot3", 35),
                     text("repfoot4", 35),
                     text("traveller", 1),
                     text("handrecord", 1),
                     text("outputtype", 1),
                     longInt("randomno1"),
                     longInt("randomno2"),
                     byteInt("autoforward"),
                     byteInt("smartsuitdisplay"),
                     decimal("labelpageheight", 7),
                     decimal("labelpagewidth", 7),
                     decimal("labelleftmargin", 7),
                     decimal("labeltopmargin", 7),
                     decimal("labelheight", 7),
                     decimal("labelwidth", 7),
                     byteInt("labelfont")},
                    {"UNIQUE INDEX KeyID ON Config(id) WHERE id <> 0"}};
        case DataFile::Events:
            return {"Events",
                    {shortInt("category"), shortInt("event"), text("name", 50),
                     decimal("boards", 7), text("description", 50), text("sponsor", 50),
                     longInt("date"), text("filename", 8)},
                    {"UNIQUE INDEX K_Event ON Events(event) WHERE event <> 0",
                     "UNIQUE INDEX K_Name ON Events(name COLLATE NOCASE) WHERE name <> ''",
                     "INDEX K_CatDate ON Events(category, date) WHERE category <> 0 OR date <> 0"}};
        case DataFile::Hand:
            return {
                "Hand",
                {longInt("event"),    text("ok", 1),        decimal("number", 3),
                 text("dealer", 3),   text("vul", 3),       text("ns", 13),
                 text("nh", 13),      text("nd", 13),       text("nc", 13),
                 text("ss", 13),      text("sh", 13),       text("sd", 13),
                 text("sc", 13),      text("ws", 13),       text("wh", 13),
                 text("wd", 13),      text("wc", 13),       text("es", 13),
                 text("eh", 13),      text("ed", 13),       text("ec", 13),
                 text("north", 26),   text("south", 26),    text("west", 26),
                 text("east", 26),    text("altnorth", 26), text("altsouth", 26),
                 text("altwest", 26), text("alteast", 26)},
                {"UNIQUE INDEX K_Event ON Hand(event, number) WHERE event <> 0 OR number <> 0"}};
        case DataFile::Labels:
            return {"Labels",
                    {longInt("id"), text("labeltype", 15), decimal("pagewidth", 5),
                     decimal("pageheight", 5), decimal("labelwidth", 5), decimal("labelheight", 5),
                     decimal("topmargin", 5), decimal("leftmargin", 5), byteInt("fontsize")},
                    {"UNIQUE INDEX k_id ON Labels(id) WHERE id <> 0"}};
        case DataFile::Stats:
            break;
    }
    std::vector<std::string> columns{
        shortInt("id"), longInt("hands"), longInt("npthis"), real("npave"),     real("spthis"),
        real("spave"),  real("wpthis"),   real("wpave"),     longInt("epthis"), real("epave")};
    for (const char* name :
         {"void",  "singletons", "sa",    "sk",    "sq",    "sj",    "st",     "so",
          "s4432", "s5332",      "s5431", "s5422", "s4333", "s6322", "s6421",  "s6331",
          "s5521", "s4441",      "s7321", "s6430", "s5440", "s5530", "sother", "l5",
          "l6",    "l7",         "l8",    "l9",    "l10"})
        columns.push_back(longInt(name));
    return {"stats", columns, {"UNIQUE INDEX K_ID ON stats(id) WHERE id <> 0"}};
}

}  // namespace

std::string Schema::tableName(DataFile file) {
    return layoutOf(file).table;
}

std::vector<std::string> Schema::columns(DataFile file) {
    std::vector<std::string> names;
    for (const auto& definition : layoutOf(file).columnDefinitions)
        names.push_back(definition.substr(0, definition.find(' ')));
    return names;
}

std::string Schema::createSql(DataFile file, std::string_view schema) {
    TableLayout layout = layoutOf(file);
    std::string prefix = std::string(schema) + ".";
    std::string sql = "CREATE TABLE IF NOT EXISTS " + prefix + layout.table + " (";
    for (std::size_t i = 0; i < layout.columnDefinitions.size(); ++i)
        sql += (i ? ", " : "") + layout.columnDefinitions[i];
    sql += ");\n";
    for (const auto& index : layout.indexes) {
        // "UNIQUE INDEX name ON ..." -> "CREATE UNIQUE INDEX IF NOT EXISTS schema.name ON ..."
        std::string statement = index;
        std::size_t nameAt = statement.find("INDEX ") + 6;
        statement.insert(nameAt, "IF NOT EXISTS " + prefix);
        sql += "CREATE " + statement + ";\n";
    }
    if (file == DataFile::Hand)
        sql += "CREATE TABLE IF NOT EXISTS " + prefix + kLostBoardsTable +
               " (event INTEGER NOT NULL, number INTEGER NOT NULL);\n";
    sql += "PRAGMA " + prefix +
           "user_version = " + std::to_string(dataFileInfo(file).layoutVersion) + ";\n";
    return sql;
}

std::string Schema::keyNameFor(DataFile file, std::string_view message) {
    switch (file) {
        case DataFile::Category:
            return "CAT:K_ID";
        case DataFile::Config:
            return "CON:KeyID";
        case DataFile::Events:
            return message.find(".name") != std::string_view::npos ? "EVE:K_Name" : "EVE:K_Event";
        case DataFile::Hand:
            return "HAN:K_Event";
        case DataFile::Labels:
            return "Lab:k_id";
        case DataFile::Stats:
            break;
    }
    return "sta:K_ID";
}

}  // namespace tarvo
