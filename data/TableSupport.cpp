#include "data/TableSupport.h"

#include <sqlite3.h>

#include <cctype>

#include "data/StoreFailure.h"
#include "data/Transaction.h"

namespace tarvo {

namespace {
// The column named in a "CHECK constraint failed: length(name) <= 50" message.
std::string checkedColumn(const std::string& message) {
    std::string expression = message.substr(message.find(':') + 1);
    std::size_t open = expression.find('(');
    std::size_t start = open == std::string::npos ? 0 : open + 1;
    while (start < expression.size() && expression[start] == ' ')
        ++start;
    std::size_t end = start;
    while (end < expression.size() &&
           (std::isalnum(static_cast<unsigned char>(expression[end])) || expression[end] == '_'))
        ++end;
    return expression.substr(start, end - start);
}

std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

FileError toFileError(DataFile file, const StoreException& e) {
    const DataFileInfo& info = dataFileInfo(file);
    if (isBusy(e))
        return FileError::busy(std::string(info.label), "");
    if (e.isUniqueViolation())
        return FileError::duplicateKey(Schema::keyNameFor(file, e.what()));
    if (e.code() == SQLITE_CONSTRAINT_TRIGGER)  // a damaged file's stand-in said why
        return FileError{FileErrorKind::Storage, "File Damaged", e.what()};
    if (e.code() == SQLITE_CONSTRAINT_CHECK) {
        std::string field = upper(std::string(info.prefix)) + ":" + upper(checkedColumn(e.what()));
        return FileError::invalidValue("The value of " + field +
                                       " is too long or out of range for the " +
                                       std::string(info.label) + " file.");
    }
    return FileError::storage("An error (" + std::string(e.what()) + ") was experienced in the " +
                              std::string(info.label) + " file.");
}

void commitOrThrow(Transaction& transaction) {
    if (auto committed = transaction.commit(); !committed)
        throw StoreException(0, committed.error().text);
}

std::string qualifiedTable(DataFile file) {
    return std::string(dataFileInfo(file).schema) + "." + Schema::tableName(file);
}

std::int64_t countRows(Database& db, DataFile file) {
    return db.scalar("SELECT count(*) FROM " + qualifiedTable(file));
}

std::string insertSql(DataFile file) {
    auto columns = Schema::columns(file);
    std::string names, values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        names += (i ? ", " : "") + columns[i];
        values += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    return "INSERT INTO " + qualifiedTable(file) + " (" + names + ") VALUES (" + values + ")";
}

std::string updateSql(DataFile file, const std::string& where) {
    auto columns = Schema::columns(file);
    std::string sets;
    for (std::size_t i = 0; i < columns.size(); ++i)
        sets += (i ? ", " : "") + columns[i] + " = ?" + std::to_string(i + 1);
    return "UPDATE " + qualifiedTable(file) + " SET " + sets + " WHERE " + where;
}

std::string selectSql(DataFile file) {
    auto columns = Schema::columns(file);
    std::string names;
    for (std::size_t i = 0; i < columns.size(); ++i)
        names += (i ? ", " : "") + columns[i];
    return "SELECT " + names + " FROM " + qualifiedTable(file);
}

Result<std::int64_t> insertAutoNumbered(DataFile file,
                                        const std::function<std::int64_t()>& nextNumber,
                                        const std::function<void(std::int64_t)>& insert) {
    FileError lastError;
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            std::int64_t number = nextNumber();
            insert(number);
            return number;
        } catch (const StoreException& e) {
            lastError = toFileError(file, e);
            if (!e.isUniqueViolation())
                break;
        }
    }
    return lastError;
}

StoredValue& ValueCollector::at(int index) {
    if (values_.size() < static_cast<std::size_t>(index))
        values_.resize(static_cast<std::size_t>(index));
    return values_[static_cast<std::size_t>(index) - 1];
}

ValueCollector& ValueCollector::bind(int index, std::int64_t value) {
    at(index) = {StoredValue::Type::Integer, value, 0, {}};
    return *this;
}

ValueCollector& ValueCollector::bind(int index, double value) {
    at(index) = {StoredValue::Type::Real, 0, value, {}};
    return *this;
}

ValueCollector& ValueCollector::bind(int index, std::string_view value) {
    at(index) = {StoredValue::Type::Text, 0, 0, std::string(value)};
    return *this;
}

ValueCollector& ValueCollector::bind(int index, const StoredValue& value) {
    at(index) = value;
    return *this;
}

std::int64_t ValueReader::integer(int column) const {
    const StoredValue& v = values_.at(static_cast<std::size_t>(column));
    return v.type == StoredValue::Type::Real ? static_cast<std::int64_t>(v.real) : v.integer;
}

double ValueReader::real(int column) const {
    const StoredValue& v = values_.at(static_cast<std::size_t>(column));
    return v.type == StoredValue::Type::Integer ? static_cast<double>(v.integer) : v.real;
}

std::string ValueReader::text(int column) const {
    return values_.at(static_cast<std::size_t>(column)).bytes;
}

Result<std::vector<StoredValue>> mergeChanges(DataFile file, const std::vector<StoredValue>& before,
                                              const std::vector<StoredValue>& after,
                                              const std::vector<StoredValue>& current) {
    const DataFileInfo& info = dataFileInfo(file);
    auto columns = Schema::columns(file);
    std::vector<StoredValue> merged = current;
    std::string clashes;
    for (std::size_t i = 0; i < merged.size() && i < before.size() && i < after.size(); ++i) {
        if (after[i] == before[i])
            continue;  // not changed by this caller: keep what is stored now
        if (current[i] != before[i] && current[i] != after[i])
            clashes += (clashes.empty() ? "" : ", ") + upper(std::string(info.prefix)) + ":" +
                       upper(columns[i]);
        merged[i] = after[i];
    }
    if (!clashes.empty())
        return FileError::conflict(std::string(info.label), clashes);
    return merged;
}

Status insertRows(Database& db, DataFile file, std::size_t count,
                  const std::function<void(Statement&, std::size_t)>& bind) {
    return guarded<Done>(file, [&] {
        Transaction transaction(db);
        auto statement = db.prepare(insertSql(file));
        for (std::size_t i = 0; i < count; ++i) {
            statement->reset();
            bind(*statement, i);
            statement->execute();
        }
        commitOrThrow(transaction);
        return Done{};
    });
}

Result<std::int64_t> insertNumbered(Database& db, DataFile file, std::int64_t given,
                                    const std::string& numberColumn,
                                    const std::function<void(std::int64_t)>& store) {
    if (given != 0) {
        return guarded<std::int64_t>(file, [&] {
            store(given);
            return given;
        });
    }
    return insertAutoNumbered(
        file,
        [&] {
            return db.scalar("SELECT coalesce(max(" + numberColumn + "), 0) + 1 FROM " +
                             qualifiedTable(file) + " WHERE " + numberColumn + " <> 0");
        },
        store);
}

Status updateOne(Database& db, DataFile file, const std::string& where,
                 const std::function<void(Statement&)>& bind) {
    return guarded<Done>(file, [&] {
        auto statement = db.prepare(updateSql(file, where));
        bind(*statement);
        statement->execute();
        if (db.changes() == 0)
            throw StoreException(0, "the record is not on file");
        return Done{};
    });
}

Status updateOneChecked(Database& db, DataFile file, const std::function<Status()>& check,
                        const std::string& where, const std::function<void(Statement&)>& bind) {
    try {
        Transaction transaction(db);
        if (auto checked = check(); !checked)
            return checked;
        auto status = updateOne(db, file, where, bind);
        if (!status)
            return status;
        if (auto committed = transaction.commit(); !committed)
            return committed;
    } catch (const StoreException& e) {
        return toFileError(file, e);
    }
    return success();
}

Status removeOne(Database& db, DataFile file, const std::string& keyColumn, std::int64_t key) {
    const std::string label(dataFileInfo(file).label);
    try {
        auto statement =
            db.prepare("DELETE FROM " + qualifiedTable(file) + " WHERE " + keyColumn + " = ?1");
        statement->bind(1, key).execute();
        if (db.changes() == 0)
            return FileError::notFound("Record " + std::to_string(key) + " is not in the " + label +
                                       " file.");
    } catch (const StoreException& e) {
        return FileError::notDeleted(e.what(), label);
    }
    return success();
}

}  // namespace tarvo
