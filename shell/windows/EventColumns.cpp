#include "shell/windows/EventColumns.h"

#include "data/DayNumber.h"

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

// A typed date reaches the first event on or after it; until the date is complete the list
// stays at its top.
bool reachesDate(const Event& e, const QString& typed) {
    auto day = DayNumber::parse(typed.trimmed().toStdString());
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
