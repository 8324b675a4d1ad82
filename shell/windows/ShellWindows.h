#pragma once

#include <cstdint>
#include <optional>

#include "data/Category.h"
#include "data/Result.h"
#include "shell/PrepareEvent.h"
#include "shell/windows/EventActions.h"

class QWidget;

namespace tarvo {

class AppContext;
namespace ui {
class DatePicker;
}

// How the frame opens the windows of events, categories and deal-file transfer. The browsers
// are returned unshown (the frame puts them in its MDI area and shows them; they delete
// themselves on close); null after the operator was told why a window cannot open.

// "Browse the Events File" (menu "Select Event", toolbar "Events"). `picker` may be null.
QWidget* openBrowseEvents(AppContext& context, EventActions actions, ui::DatePicker* picker,
                          QWidget* parent);
// "Event Categories" (menu "&Categories").
QWidget* openBrowseCategories(AppContext& context, QWidget* parent);

// PrepareEvent for a window: an event whose deals a repair lost is dealt afresh only when the
// operator says yes in a message box.
Result<PreparedEvent> prepareAsking(AppContext& context, std::int32_t event, QWidget* parent);

// Modal windows, run to their end.
void openImport(AppContext& context, QWidget* parent);
void openExport(AppContext& context, std::int32_t event, QWidget* parent);
std::optional<Category> openSelectCategory(AppContext& context, std::int32_t start,
                                           QWidget* parent);

}  // namespace tarvo
