#pragma once

#include <cstdint>

class QWidget;

namespace tarvo {
class AppContext;
struct EventActions;
}  // namespace tarvo

namespace tarvo::reports {

// What the event browser's report buttons and the main frame's label items open. Each report
// runs modal to `parent`: its prompt, the progress window while pages are made, then the print
// preview; with no pages the "No Records" notice instead. The event has been prepared
// (PrepareEvent) by the caller; it is prepared here when it is not the current one.

// "Hand &Record": AskHands, then the sheet in the settings' style (none for an unknown one);
// its preview can also save the boards as a web page.
void printHandRecords(AppContext& context, QWidget* parent, std::int32_t event);
// After "&Analyse": every board's double-dummy table and par, as hand records in style E.
void showAnalysis(AppContext& context, QWidget* parent, std::int32_t event);
// "&Travelers": askSection, then the travellers in the settings' style.
void printTravellers(AppContext& context, QWidget* parent, std::int32_t event);
// "&Statistics": recomputes the stats record over the event's deals, then its report.
void printStatistics(AppContext& context, QWidget* parent, std::int32_t event);
// "Labels": AskHands, then the labels on the stock in force (stock 1 chosen when none is).
void printLabels(AppContext& context, QWidget* parent, std::int32_t event);

// "&Labels" under "&Maintenance" and "Label SetUp": the label stocks (BrowseLabels), modeless;
// it deletes itself when closed. Returns the window.
QWidget* openBrowseLabels(AppContext& context, QWidget* parent);

// Fills the four report hooks of the event browser with the functions above.
void installReportActions(AppContext& context, EventActions& actions);

}  // namespace tarvo::reports
