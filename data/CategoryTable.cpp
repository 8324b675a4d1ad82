#include "data/CategoryTable.h"

#include "data/ChangeNotifier.h"
#include "data/NameKey.h"
#include "data/TableSupport.h"
#include "data/Transaction.h"

namespace tarvo {

namespace {

constexpr DataFile kFile = DataFile::Category;

template <typename Reader>
Category readCategory(const Reader& s) {
    return {static_cast<std::int32_t>(s.integer(0)), s.text(1)};
}

}  // namespace

Status CategoryTable::check(const Category& category) const {
    if (auto refused = NameKey::refusal(category.description, "category description"))
        return FileError::invalidValue(*refused);
    if (category.description.empty())
        return FileError::invalidValue("A category needs a description.");
    auto clash = db_.prepare("SELECT count(*) FROM " + qualifiedTable(kFile) +
                             " WHERE tarvo_fold(description) = ?1 AND id <> ?2");
    clash->bind(1, NameKey::folded(category.description)).bind(2, category.id);
    if (clash->step() && clash->integer(0) > 0)
        return FileError::duplicateKey("CAT:K_Desc");
    return success();
}

std::optional<Category> CategoryTable::fetch(std::int32_t id) const {
    return queryOne<Category>(
        db_, selectSql(kFile) + " WHERE id = ?1 AND id <> 0", [&](Statement& s) { s.bind(1, id); },
        readCategory<Statement>);
}

std::vector<Category> CategoryTable::byDescription() const {
    return queryAll<Category>(
        db_, selectSql(kFile) + " WHERE description <> '' ORDER BY tarvo_fold(description), rowid",
        nullptr, readCategory<Statement>);
}

std::vector<Category> CategoryTable::byId() const {
    return queryAll<Category>(db_, selectSql(kFile) + " WHERE id <> 0 ORDER BY id", nullptr,
                              readCategory<Statement>);
}

std::int64_t CategoryTable::count() const {
    return countRows(db_, kFile);
}

Result<Category> CategoryTable::insert(Category category) {
    category.description = NameKey::trimmed(category.description);
    try {
        Transaction transaction(db_);
        if (auto checked = check(category); !checked)
            return checked.error();
        auto statement = db_.prepare(insertSql(kFile));
        auto id = insertNumbered(db_, kFile, category.id, "id", [&](std::int64_t n) {
            category.id = static_cast<std::int32_t>(n);
            statement->reset();
            statement->bind(1, category.id).bind(2, category.description).execute();
        });
        if (!id)
            return id.error();
        if (auto committed = transaction.commit(); !committed)
            return committed.error();
    } catch (const StoreException& e) {
        return toFileError(kFile, e);
    }
    notifier_.notify(kFile);
    return category;
}

Status CategoryTable::update(const Category& edited) {
    Category category{edited.id, NameKey::trimmed(edited.description)};
    auto status = updateOneChecked(
        db_, kFile, [&] { return check(category); }, "id = ?3",
        [&](Statement& s) {
            s.bind(1, category.id).bind(2, category.description).bind(3, category.id);
        });
    if (!status)
        return status;
    notifier_.notify(kFile);
    return success();
}

Result<Category> CategoryTable::update(const Category& before, const Category& after) {
    if (before.id != after.id)
        return FileError::invalidValue("The number of a stored category cannot be changed.");
    return updateChanged<Category>(
        db_, kFile, before, Category{after.id, NameKey::trimmed(after.description)},
        [&] { return fetch(before.id); },
        [](ValueCollector& c, const Category& x) { c.bind(1, x.id).bind(2, x.description); },
        [](const ValueReader& r) { return readCategory(r); },
        [&](const Category& merged) { return update(merged); });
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
