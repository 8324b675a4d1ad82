#pragma once

#include "data/Event.h"
#include "ui/RecordBrowseModel.h"

namespace tarvo {

using EventModel = ui::RecordBrowseModel<Event>;

// The event list's columns "Name", "Boards", "Date" over the events of one category by date
// (locator by date), or over all events by name (locator by name).
EventModel* makeEventsByDate(Store& store, std::int32_t category, QObject* parent);
EventModel* makeEventsByName(Store& store, QObject* parent);
EventModel::Query eventsOfCategory(std::int32_t category);

}  // namespace tarvo
