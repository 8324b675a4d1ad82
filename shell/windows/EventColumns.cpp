#include "shell/windows/EventColumns.h"

#include "data/DayNumber.h"

#include <QStringList>

namespace tarvo {

namespace {
std::vector<EventModel::Column> columns() {
    return {
        {QStringLiteral("Name"), [](const Event& e) { return QString::fromStdString(e.name); }},
        {QStringLiteral("Boards"), [](const Event& e) { return QString::number(e.boards); },
         Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Date"),
         [](const Event& e) { return QString::fromStdString(DayNumber::format(e.date)); }},
    };
}

std::int64_t eventKey(const Event& e) {
    return e.event;
}

// A date typed day first, as far as it goes: "15" is the 15th of this month, "15/3" of March
// this year, "15/3/27" of 2027. Nothing while the day itself is not there or not real.
std::optional<std::int32_t> typedDate(const QString& typed) {
    const QStringList parts = typed.trimmed().split('/');
    const QStringList today =
        QString::fromStdString(DayNumber::format(DayNumber::today())).split('/');
    QString day = parts.value(0);
    QString month = parts.value(1);
    QString year = parts.value(2);
    if (day.isEmpty() || parts.size() > 3)
        return std::nullopt;
    if (month.isEmpty())
        month = today[1];
    if (year.size() == 2)
        year = QStringLiteral("20") + year;
    else if (year.size() != 4)
        year = today[2];
    return DayNumber::parse(
        QStringLiteral("%1/%2/%3").arg(day.rightJustified(2, '0'), month.rightJustified(2, '0'),
                                       year)
            .toStdString());
}

// A typed date reaches the first event on or after it; until it reads as a date the list
// stays at its top.
bool reachesDate(const Event& e, const QString& typed) {
    auto day = typedDate(typed);
    return !day || e.date >= *day;
}

bool reachesName(const Event& e, const QString& typed) {
    return QString::fromStdString(e.name).compare(typed, Qt::CaseInsensitive) >= 0;
}
}  // namespace

EventModel::Query eventsOfCategory(std::int32_t category) {
    return [category](Store& store) { return store.events().byCategoryDate(category); };
}

EventModel* makeEventsByDate(Store& store, std::int32_t category, QObject* parent) {
    return new EventModel(store, {DataFile::Events}, columns(), eventsOfCategory(category),
                          eventKey, reachesDate, parent);
}

EventModel* makeEventsByName(Store& store, QObject* parent) {
    return new EventModel(
        store, {DataFile::Events}, columns(), [](Store& s) { return s.events().byName(); },
        eventKey, reachesName, parent);
}

}  // namespace tarvo
