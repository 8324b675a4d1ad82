#include "data/StatsTable.h"

#include <array>

#include "data/ChangeNotifier.h"
#include "data/TableSupport.h"
#include "data/Transaction.h"

namespace tarvo {

namespace {

constexpr DataFile kFile = DataFile::Stats;

// The LONG counters after epave, in record order.
std::array<std::int32_t Stats::*, 29> counters() {
    return {&Stats::voids, &Stats::singletons, &Stats::sa,     &Stats::sk,    &Stats::sq,
            &Stats::sj,    &Stats::st,         &Stats::so,     &Stats::s4432, &Stats::s5332,
            &Stats::s5431, &Stats::s5422,      &Stats::s4333,  &Stats::s6322, &Stats::s6421,
            &Stats::s6331, &Stats::s5521,      &Stats::s4441,  &Stats::s7321, &Stats::s6430,
            &Stats::s5440, &Stats::s5530,      &Stats::sOther, &Stats::l5,    &Stats::l6,
            &Stats::l7,    &Stats::l8,         &Stats::l9,     &Stats::l10};
}

void bindStats(Statement& s, const Stats& st) {
    s.bind(1, st.id).bind(2, st.hands).bind(3, st.npThis).bind(4, st.npAve).bind(5, st.spThis);
    s.bind(6, st.spAve).bind(7, st.wpThis).bind(8, st.wpAve).bind(9, st.epThis);
    s.bind(10, st.epAve);
    int index = 11;
    for (auto field : counters())
        s.bind(index++, st.*field);
}

Stats readStats(const Statement& s) {
    Stats st;
    st.id = static_cast<std::int32_t>(s.integer(0));
    st.hands = static_cast<std::int32_t>(s.integer(1));
    st.npThis = static_cast<std::int32_t>(s.integer(2));
    st.npAve = s.real(3);
    st.spThis = s.real(4);
    st.spAve = s.real(5);
    st.wpThis = s.real(6);
    st.wpAve = s.real(7);
    st.epThis = static_cast<std::int32_t>(s.integer(8));
    st.epAve = s.real(9);
    int column = 10;
    for (auto field : counters())
        st.*field = static_cast<std::int32_t>(s.integer(column++));
    return st;
}

}  // namespace

std::optional<Stats> StatsTable::fetch() const {
    return queryOne<Stats>(db_, selectSql(kFile) + " WHERE id = 1", nullptr, readStats);
}

Status StatsTable::replace(Stats stats) {
    stats.id = 1;
    auto status = guarded<Done>(kFile, [&] {
        Transaction transaction(db_);
        db_.execute("DELETE FROM " + qualifiedTable(kFile));
        auto inserted =
            insertRows(db_, kFile, 1, [&](Statement& s, std::size_t) { bindStats(s, stats); });
        if (!inserted)
            throw StoreException(0, inserted.error().text);
        commitOrThrow(transaction);
        return Done{};
    });
    if (status)
        notifier_.notify(kFile);
    return status;
}

Status StatsTable::removeAll() {
    auto status = guarded<Done>(kFile, [&] {
        db_.execute("DELETE FROM " + qualifiedTable(kFile));
        return Done{};
    });
    if (status)
        notifier_.notify(kFile);
    return status;
}

std::int64_t StatsTable::count() const {
    return countRows(db_, kFile);
}

}  // namespace tarvo
