#pragma once

#include <QString>

#include "reports/ReportDocument.h"

namespace tarvo::reports {

// Writes report pages to a PDF file of A4 (or the pages' own size) pages. The file is written
// aside and moved into place only once complete, so a failed run leaves an existing file as it
// was. Returns an empty text on success, else what went wrong.
QString writePdf(const ReportDocument& document, const QString& path);

}  // namespace tarvo::reports
