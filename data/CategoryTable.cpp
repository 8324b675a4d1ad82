#include "data/CategoryTable.h"

#include "data/ChangeNotifier.h"
#include "data/TableSupport.h"
#include "data/Transaction.h"

namespace tarvo {

namespace {

constexpr DataFile kFile = DataFile::Category;

Category readCategory(const Statement& s) {
    return {static_cast<std::int32_t>(s.integer(0)), s.text(1)};
}

}  // namespace

std::optional<Category> CategoryTable::fetch(std::int32_t id) const {
    return queryOne<Category>(
        db_, selectSql(kFile) + " WHERE id = ?1 AND id <> 0", [&](Statement& s) { s.bind(1, id); },
        readCategory);
}

std::vector<Category> CategoryTable::byDescription() const {
    return queryAll<Category>(
        db_,
        selectSql(kFile) + " WHERE description <> '' ORDER BY description COLLATE NOCASE, rowid",
        nullptr, readCategory);
}

std::vector<Category> CategoryTable::byId() const {
    return queryAll<Category>(db_, selectSql(kFile) + " WHERE id <> 0 ORDER BY id", nullptr,
                              readCategory);
}

std::int64_t CategoryTable::count() const {
    return countRows(db_, kFile);
}

Result<Category> CategoryTable::insert(Category category) {
    auto statement = db_.prepare(insertSql(kFile));
    auto id = insertNumbered(db_, kFile, category.id, "id", [&](std::int64_t n) {
        category.id = static_cast<std::int32_t>(n);
        statement->reset();
        statement->bind(1, category.id).bind(2, category.description).execute();
    });
    if (!id)
        return id.error();
    notifier_.notify(kFile);
    return category;
}

Status CategoryTable::update(const Category& category) {
    auto status = updateOne(db_, kFile, "id = ?3", [&](Statement& s) {
        s.bind(1, category.id).bind(2, category.description).bind(3, category.id);
    });
    if (status)
        notifier_.notify(kFile);
    return status;
}

Status CategoryTable::remove(std::int32_t id) {
    try {
        Transaction transaction(db_);
        auto users = db_.prepare("SELECT count(*) FROM " + qualifiedTable(DataFile::Events) +
                                 " WHERE category = ?1");
        users->bind(1, id);
        if (users->step() && users->integer(0) > 0)
            return FileError::referencedFrom("Events");
        if (auto removed = removeOne(db_, kFile, "id", id); !removed)
            return removed;
        if (auto committed = transaction.commit(); !committed)
            return FileError::notDeleted(committed.error().text, "Category");
    } catch (const StoreException& e) {
        return FileError::notDeleted(e.what(), "Category");
    }
    notifier_.notify(kFile);
    return success();
}

}  // namespace tarvo
