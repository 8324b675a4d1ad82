#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/DataFile.h"
#include "data/Database.h"
#include "data/Result.h"
#include "data/Schema.h"
#include "data/StoreException.h"
#include "data/StoredValue.h"
#include "data/Transaction.h"

namespace tarvo {

// Turns a failure of SQLite while changing `file` into the file layer's error value.
FileError toFileError(DataFile file, const StoreException& e);

class Transaction;
// Commits, turning a failed commit into a StoreException for `guarded` to report.
void commitOrThrow(Transaction& transaction);

// Runs a change; a StoreException becomes the file's error value.
template <typename T>
Result<T> guarded(DataFile file, const std::function<T()>& change) {
    try {
        return change();
    } catch (const StoreException& e) {
        return toFileError(file, e);
    }
}

// The qualified table name of a file inside the store's connection: "hand.Hand".
std::string qualifiedTable(DataFile file);

// Runs a query and maps every row.
template <typename T>
std::vector<T> queryAll(Database& db, const std::string& sql,
                        const std::function<void(Statement&)>& bind,
                        const std::function<T(const Statement&)>& read) {
    auto statement = db.prepare(sql);
    if (bind)
        bind(*statement);
    std::vector<T> rows;
    while (statement->step())
        rows.push_back(read(*statement));
    return rows;
}

template <typename T>
std::optional<T> queryOne(Database& db, const std::string& sql,
                          const std::function<void(Statement&)>& bind,
                          const std::function<T(const Statement&)>& read) {
    auto statement = db.prepare(sql);
    if (bind)
        bind(*statement);
    if (!statement->step())
        return std::nullopt;
    return read(*statement);
}

std::int64_t countRows(Database& db, DataFile file);

// "INSERT INTO schema.Table (c1, ...) VALUES (?1, ...)" for every column of the file.
std::string insertSql(DataFile file);
// "UPDATE schema.Table SET c1 = ?1, ... WHERE <where>"; `where` uses further parameters.
std::string updateSql(DataFile file, const std::string& where);
// "SELECT c1, ... FROM schema.Table"
std::string selectSql(DataFile file);

// Adds `count` records in one transaction (a savepoint inside an outer one): all or none.
// `bind` binds record i to the statement made by insertSql.
Status insertRows(Database& db, DataFile file, std::size_t count,
                  const std::function<void(Statement&, std::size_t)>& bind);

// Inserts a record whose number is `given`, or, when `given` is 0, the next number after the
// highest in `numberColumn` (auto-numbering, three tries). `store` binds and adds the record
// with the number it is handed. Returns the number used.
Result<std::int64_t> insertNumbered(Database& db, DataFile file, std::int64_t given,
                                    const std::string& numberColumn,
                                    const std::function<void(std::int64_t)>& store);

// Rewrites the one record that `where` selects; `bind` binds the statement made by updateSql.
Status updateOne(Database& db, DataFile file, const std::string& where,
                 const std::function<void(Statement&)>& bind);

// Rewrites the one record that `where` selects in a transaction of its own, once `check` passes
// inside that transaction; a failed check is returned and nothing is written.
Status updateOneChecked(Database& db, DataFile file, const std::function<Status()>& check,
                        const std::string& where, const std::function<void(Statement&)>& bind);

// Deletes the record whose `keyColumn` equals `key`, reporting a missing one as not found.
Status removeOne(Database& db, DataFile file, const std::string& keyColumn, std::int64_t key);

// Collects what a bind function binds (positions from 1) as the record's values in column
// order, so that two versions of a record can be compared field by field.
class ValueCollector {
  public:
    ValueCollector& bind(int index, std::int64_t value);
    ValueCollector& bind(int index, int value) { return bind(index, std::int64_t{value}); }
    ValueCollector& bind(int index, double value);
    ValueCollector& bind(int index, std::string_view value);
    ValueCollector& bind(int index, const std::string& value) {
        return bind(index, std::string_view(value));
    }
    ValueCollector& bind(int index, const StoredValue& value);
    const std::vector<StoredValue>& values() const { return values_; }

  private:
    StoredValue& at(int index);
    std::vector<StoredValue> values_;
};

// Reads record values (columns from 0) the way a Statement's row is read.
class ValueReader {
  public:
    explicit ValueReader(const std::vector<StoredValue>& values) : values_(values) {}
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;

  private:
    const std::vector<StoredValue>& values_;
};

// Field-wise merge for an update made from a record read earlier: every field the caller
// changed (`before` to `after`) is written over the `current` stored value; a field that
// another user changed meanwhile to something else is a conflict, and nothing is merged.
Result<std::vector<StoredValue>> mergeChanges(DataFile file, const std::vector<StoredValue>& before,
                                              const std::vector<StoredValue>& after,
                                              const std::vector<StoredValue>& current);

// Update of one record from `before` (as the caller read it) to `after`, in one transaction
// over a freshly read record: see mergeChanges. `bind` and `read` convert the record to and
// from its values; `write` stores the merged record. Returns the record as now stored.
template <typename Record, typename Bind, typename Read, typename Fetch, typename Write>
Result<Record> updateChanged(Database& db, DataFile file, const Record& before, const Record& after,
                             Fetch fetchCurrent, Bind bind, Read read, Write write);

// Runs an insert with auto-numbering: `nextNumber` gives the candidate, `insert` adds the
// record with it. A collision is retried, three tries in all.
Result<std::int64_t> insertAutoNumbered(DataFile file,
                                        const std::function<std::int64_t()>& nextNumber,
                                        const std::function<void(std::int64_t)>& insert);

template <typename Record, typename Bind, typename Read, typename Fetch, typename Write>
Result<Record> updateChanged(Database& db, DataFile file, const Record& before, const Record& after,
                             Fetch fetchCurrent, Bind bind, Read read, Write write) {
    auto valuesOf = [&](const Record& record) {
        ValueCollector collector;
        bind(collector, record);
        return collector.values();
    };
    try {
        Transaction transaction(db);
        std::optional<Record> current = fetchCurrent();
        if (!current)
            return FileError::notFound("The record is no longer in the " +
                                       std::string(dataFileInfo(file).label) +
                                       " file: another user deleted it.");
        auto merged = mergeChanges(file, valuesOf(before), valuesOf(after), valuesOf(*current));
        if (!merged)
            return merged.error();
        Record result = read(ValueReader(merged.value()));
        if (result == *current)
            return result;
        if (Status written = write(result); !written)
            return written.error();
        if (auto committed = transaction.commit(); !committed)
            return committed.error();
        return result;
    } catch (const StoreException& e) {
        return toFileError(file, e);
    }
}

}  // namespace tarvo
