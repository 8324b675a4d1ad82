#include "data/LabelTable.h"

#include "data/ChangeNotifier.h"
#include "data/TableSupport.h"

namespace tarvo {

namespace {

constexpr DataFile kFile = DataFile::Labels;

template <typename Binder>
void bindLayout(Binder& s, const LabelLayout& l) {
    s.bind(1, l.id).bind(2, l.labelType).bind(3, l.pageWidth.scaled());
    s.bind(4, l.pageHeight.scaled()).bind(5, l.labelWidth.scaled());
    s.bind(6, l.labelHeight.scaled()).bind(7, l.topMargin.scaled());
    s.bind(8, l.leftMargin.scaled()).bind(9, int{l.fontSize});
}

template <typename Reader>
LabelLayout readLayout(const Reader& s) {
    LabelLayout l;
    l.id = static_cast<std::int32_t>(s.integer(0));
    l.labelType = s.text(1);
    l.pageWidth = Decimal(s.integer(2), 2);
    l.pageHeight = Decimal(s.integer(3), 2);
    l.labelWidth = Decimal(s.integer(4), 2);
    l.labelHeight = Decimal(s.integer(5), 2);
    l.topMargin = Decimal(s.integer(6), 2);
    l.leftMargin = Decimal(s.integer(7), 2);
    l.fontSize = static_cast<std::uint8_t>(s.integer(8));
    return l;
}

}  // namespace

std::optional<LabelLayout> LabelTable::fetch(std::int32_t id) const {
    return queryOne<LabelLayout>(
        db_, selectSql(kFile) + " WHERE id = ?1 AND id <> 0", [&](Statement& s) { s.bind(1, id); },
        readLayout<Statement>);
}

std::vector<LabelLayout> LabelTable::all() const {
    return queryAll<LabelLayout>(db_, selectSql(kFile) + " WHERE id <> 0 ORDER BY id", nullptr,
                                 readLayout<Statement>);
}

std::int64_t LabelTable::count() const {
    return countRows(db_, kFile);
}

Result<LabelLayout> LabelTable::insert(LabelLayout layout) {
    auto statement = db_.prepare(insertSql(kFile));
    auto id = insertNumbered(db_, kFile, layout.id, "id", [&](std::int64_t n) {
        layout.id = static_cast<std::int32_t>(n);
        statement->reset();
        bindLayout(*statement, layout);
        statement->execute();
    });
    if (!id)
        return id.error();
    notifier_.notify(kFile);
    return layout;
}

Status LabelTable::update(const LabelLayout& layout) {
    auto status = updateOne(db_, kFile, "id = ?10", [&](Statement& s) {
        bindLayout(s, layout);
        s.bind(10, layout.id);
    });
    if (status)
        notifier_.notify(kFile);
    return status;
}

Result<LabelLayout> LabelTable::update(const LabelLayout& before, const LabelLayout& after) {
    if (before.id != after.id)
        return FileError::invalidValue("The number of a stored label layout cannot be changed.");
    return updateChanged<LabelLayout>(
        db_, kFile, before, after, [&] { return fetch(before.id); },
        [](ValueCollector& c, const LabelLayout& x) { bindLayout(c, x); },
        [](const ValueReader& r) { return readLayout(r); },
        [&](const LabelLayout& merged) { return update(merged); });
}

Status LabelTable::remove(std::int32_t id) {
    auto status = removeOne(db_, kFile, "id", id);
    if (status)
        notifier_.notify(kFile);
    return status;
}

}  // namespace tarvo
