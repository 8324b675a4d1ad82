#include "SchemeFile.h"

#include <sqlite3.h>

#include <memory>
#include <set>
#include <unordered_map>

#include "Text.h"

namespace kalendo {

namespace {

constexpr int kBusyTimeoutMs = 2000;

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Database open(const std::string& path, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) {
        return nullptr;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return db;
}

Statement prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        return nullptr;
    }
    return Statement(raw);
}

bool execute(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string elementColumn(const char* name, std::size_t index) {
    return std::string(name) + "_" + std::to_string(index + 1);
}

// Lists the flat columns of a record: tables become one column per element.
struct ColumnLister {
    std::vector<std::pair<std::string, bool>>& columns;  // name, holds an integer

    void operator()(const char* name, const std::string&, int) {
        columns.emplace_back(name, false);
    }
    template <class Number>
    void operator()(const char* name, const Number&, int) {
        columns.emplace_back(name, true);
    }
    template <class Element, std::size_t N>
    void operator()(const char* name, const std::array<Element, N>& table, int width) {
        for (std::size_t i = 0; i < N; ++i) {
            (*this)(elementColumn(name, i).c_str(), table[i], width);
        }
    }
};

std::vector<std::pair<std::string, bool>> flatColumns() {
    std::vector<std::pair<std::string, bool>> columns;
    const SchemeRecord sample;
    SchemeRecord::forEachField(sample, ColumnLister{columns});
    return columns;
}

// Binds a record's fields to the parameters of an insert in column order.
struct FieldBinder {
    sqlite3_stmt* statement;
    int parameter = 1;

    void operator()(const char*, const std::string& text, int width) {
        const std::string cut = cutText(text, static_cast<std::size_t>(width));
        sqlite3_bind_text(statement, parameter++, cut.c_str(), static_cast<int>(cut.size()),
                          SQLITE_TRANSIENT);
    }
    template <class Number>
    void operator()(const char*, const Number& value, int) {
        sqlite3_bind_int64(statement, parameter++, value);
    }
    template <class Element, std::size_t N>
    void operator()(const char* name, const std::array<Element, N>& table, int width) {
        for (const Element& element : table) {
            (*this)(name, element, width);
        }
    }
};

// Reads the fields of a fetched row by column name; absent or NULL columns are left alone.
struct FieldReader {
    sqlite3_stmt* statement;
    std::unordered_map<std::string, int> columns;

    explicit FieldReader(sqlite3_stmt* fetched) : statement(fetched) {
        for (int i = 0; i < sqlite3_column_count(fetched); ++i) {
            columns.emplace(sqlite3_column_name(fetched, i), i);
        }
    }
    int present(const std::string& name) const {
        const auto found = columns.find(name);
        if (found == columns.end() ||
            sqlite3_column_type(statement, found->second) == SQLITE_NULL) {
            return -1;
        }
        return found->second;
    }
    void operator()(const std::string& name, std::string& text, int width) {
        const int index = present(name);
        if (index >= 0) {
            const auto* bytes =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
            text = cutText(bytes != nullptr ? bytes : "", static_cast<std::size_t>(width));
        }
    }
    template <class Number>
    void operator()(const std::string& name, Number& value, int) {
        const int index = present(name);
        if (index >= 0) {
            value = static_cast<Number>(sqlite3_column_int64(statement, index));
        }
    }
    template <class Element, std::size_t N>
    void operator()(const std::string& name, std::array<Element, N>& table, int width) {
        for (std::size_t i = 0; i < N; ++i) {
            (*this)(elementColumn(name.c_str(), i), table[i], width);
        }
    }
};

// Creates table "cal" or adds the columns an older layout lacks.
bool ensureTable(sqlite3* db, const std::vector<std::pair<std::string, bool>>& columns) {
    std::string create = "CREATE TABLE IF NOT EXISTS cal (sysid INTEGER PRIMARY KEY";
    for (const auto& [name, integer] : columns) {
        if (name != "sysid") {
            create += ", " + name + (integer ? " INTEGER" : " TEXT");
        }
    }
    if (!execute(db, create + ")")) {
        return false;
    }
    std::set<std::string> existing;
    Statement info = prepare(db, "PRAGMA table_info(cal)");
    while (info && sqlite3_step(info.get()) == SQLITE_ROW) {
        existing.insert(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
    }
    for (const auto& [name, integer] : columns) {
        if (!existing.contains(name) &&
            !execute(db, "ALTER TABLE cal ADD COLUMN " + name + (integer ? " INTEGER" : " TEXT"))) {
            return false;
        }
    }
    return true;
}

bool insert(sqlite3* db, const SchemeRecord& record,
            const std::vector<std::pair<std::string, bool>>& columns) {
    std::string names;
    std::string parameters;
    for (const auto& column : columns) {
        names += (names.empty() ? "" : ", ") + column.first;
        parameters += parameters.empty() ? "?" : ", ?";
    }
    Statement insert =
        prepare(db, "INSERT OR REPLACE INTO cal (" + names + ") VALUES (" + parameters + ")");
    if (!insert) {
        return false;
    }
    SchemeRecord::forEachField(record, FieldBinder{insert.get()});
    return sqlite3_step(insert.get()) == SQLITE_DONE;
}

}  // namespace

std::string SchemeFile::resolvePath(std::string_view folder) {
    const std::string_view trimmed = trimRight(folder);
    if (trimmed.empty()) {
        return "CAL.DAT";
    }
    if (trimmed.back() == '/' || trimmed.back() == '\\') {
        return std::string(trimmed) + "CAL.DAT";
    }
    return std::string(trimmed);
}

std::optional<SchemeRecord> SchemeFile::load(std::int32_t sysId) const {
    Database db = open(path_, SQLITE_OPEN_READONLY);
    if (!db) {
        return std::nullopt;
    }
    Statement select = prepare(db.get(), "SELECT * FROM cal WHERE sysid = ?");
    if (!select) {
        return std::nullopt;
    }
    sqlite3_bind_int64(select.get(), 1, sysId);
    if (sqlite3_step(select.get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    SchemeRecord record = SchemeRecord::defaults(sysId);
    SchemeRecord::forEachField(record, FieldReader(select.get()));
    record.sysId = sysId;
    return record;
}

SchemeRecord SchemeFile::loadOrDefaults(std::int32_t sysId) const {
    return load(sysId).value_or(SchemeRecord::defaults(sysId));
}

bool SchemeFile::save(const SchemeRecord& record) const {
    Database db = open(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const auto columns = flatColumns();
    if (!db || !execute(db.get(), "BEGIN IMMEDIATE")) {
        return false;
    }
    const bool saved = ensureTable(db.get(), columns) && insert(db.get(), record, columns);
    return execute(db.get(), saved ? "COMMIT" : "ROLLBACK") && saved;
}
std::vector<std::pair<std::int32_t, std::string>> SchemeFile::list() const {
    std::vector<std::pair<std::int32_t, std::string>> schemes;
    Database db = open(path_, SQLITE_OPEN_READONLY);
    Statement select =
        db ? prepare(db.get(), "SELECT sysid, description FROM cal ORDER BY sysid") : nullptr;
    while (select && sqlite3_step(select.get()) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        schemes.emplace_back(static_cast<std::int32_t>(sqlite3_column_int64(select.get(), 0)),
                             text != nullptr ? text : "");
    }
    return schemes;
}

}  // namespace kalendo
