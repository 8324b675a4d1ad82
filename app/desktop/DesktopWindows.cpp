#include "app/desktop/DesktopWindows.h"

#include "dealer/windows/DealerActions.h"
#include "reports/windows/AnalyseEventWindow.h"
#include "reports/windows/ReportActions.h"
#include "shell/windows/EventActions.h"
#include "shell/windows/ShellWindows.h"

namespace tarvo {

namespace {

EventActions eventActions(AppContext& context) {
    EventActions actions;
    actions.viewAndDeal = [&context](QWidget* parent, std::int32_t event) {
        openViewHands(context, parent, event);
    };
    reports::installReportActions(context, actions);
    actions.analyse = [&context](QWidget* parent, std::int32_t event) {
        // What was found is shown, also after a cancel or a failed board.
        reports::analyseEvent(context, parent, event);
        reports::showAnalysis(context, parent, event);
    };
    return actions;
}

}  // namespace

FrameWindows desktopWindows(AppContext& context, ui::DatePicker* picker) {
    FrameWindows windows;
    const EventActions actions = eventActions(context);
    windows.browseEvents = [&context, actions, picker](QWidget* frame) {
        return openBrowseEvents(context, actions, picker, frame);
    };
    windows.browseCategories = [&context](QWidget* frame) {
        return openBrowseCategories(context, frame);
    };
    windows.labelLayouts = [&context](QWidget* frame) {
        return reports::openBrowseLabels(context, frame);
    };
    return windows;
}

}  // namespace tarvo
