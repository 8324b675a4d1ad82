#pragma once

#include <QString>
#include <cstdint>

#include "reports/ReportInputs.h"

namespace tarvo::ui {
class PrintPreview;
}

namespace tarvo::reports {

// "Save as Web Page ..." in the hand-record preview: asks where (the event's name as the
// file's, ".html" added when the name has no ending), then writes the web page of the boards
// start..end; a page that cannot be written is reported in a box. `inputs` must outlive the
// preview.
void addSaveAsWebPage(ui::PrintPreview& preview, const ReportInputs& inputs, std::int32_t start,
                      std::int32_t end);

// Writes the page; an empty text on success, else what went wrong.
QString saveWebPage(const QString& path, const ReportInputs& inputs, std::int32_t start,
                    std::int32_t end);

}  // namespace tarvo::reports
