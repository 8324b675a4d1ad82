#pragma once

#include <QString>
#include <string>
#include <vector>

#include "data/Hand.h"
#include "reports/ReportDocument.h"
#include "reports/ReportInputs.h"

namespace tarvo::testing {

// A board whose holdings say which seat and suit they are (North spades "AKQ" ...), varied by
// the board number so boards can be told apart.
Hand craftedBoard(std::int32_t number);
reports::ReportInputs craftedEvent(std::int32_t boards);

// The placed text elements whose text equals `text`, in page order.
std::vector<const reports::ReportElement*> textsEqual(const reports::ReportPage& page,
                                                      const QString& text);

// One word of a PDF page as pdftotext -bbox reads it, in millimetres.
struct PdfWord {
    int page = 0;  // 1-based
    double x = 0;
    double y = 0;
    QString text;
};
std::vector<PdfWord> pdfWords(const std::string& pdfPath);
std::string pdfLayoutText(const std::string& pdfPath);

// One run of text in one face as pdftohtml reads it, in millimetres from the page's top-left
// corner, with the baseline it stands on: its top lies the face's ascent above the baseline and
// its height spans ascent and descent, both as the PDF's font descriptor gives them.
struct PdfTextRun {
    int page = 0;  // 1-based
    double x = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double baseline = 0;  // NaN when the PDF gives no metrics for the face
    QString face;         // e.g. "LiberationSans", "DejaVuSans"
    QString text;
};
std::vector<PdfTextRun> pdfTextRuns(const std::string& pdfPath);
int pdfPageCount(const std::string& pdfPath);

}  // namespace tarvo::testing
