#pragma once

#include <QString>

class QPrinter;

namespace tarvo::ui {

// The program's one printer setting: the printer (empty: the system's default) and the paper
// every report is printed on (a QPageSize key such as "A4" or "Letter"; empty: the report's own).
// The orientation stays each report's own: a landscape traveller prints landscape.
struct PrinterChoice {
    QString printer;
    QString paper;

    bool operator==(const PrinterChoice&) const = default;

    // Sets the printer and paper on `printer`; an empty part leaves it as it is.
    void applyTo(QPrinter& printer) const;
    // The choice `printer` now holds.
    static PrinterChoice of(const QPrinter& printer);
};

}  // namespace tarvo::ui
