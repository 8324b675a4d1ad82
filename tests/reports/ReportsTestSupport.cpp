#include "tests/reports/ReportsTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <map>
#include <utility>

namespace tarvo::testing {

namespace {
constexpr double kMmPerPoint = 25.4 / 72.0;

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}
}  // namespace

Hand craftedBoard(std::int32_t number) {
    Hand hand;
    hand.event = 1;
    hand.number = number;
    hand.dealer = "NESW"[number % 4];
    hand.vul = "Nil";
    // 13 cards a seat: spades, hearts, diamonds, clubs.
    hand.ns = "AKQ";
    hand.nh = "AKQ";
    hand.nd = "AKQ";
    hand.nc = "AKQJ";
    hand.es = "JT9";
    hand.eh = "JT9";
    hand.ed = "JT9";
    hand.ec = "T987";
    hand.ss = "876";
    hand.sh = "876";
    hand.sd = "876";
    hand.sc = "6543";
    hand.ws = "5432";
    hand.wh = "5432";
    hand.wd = "5432";
    hand.wc = "2";
    return hand;
}

reports::ReportInputs craftedEvent(std::int32_t boards) {
    reports::ReportInputs inputs;
    inputs.event.event = 1;
    inputs.event.name = "Monday Pairs";
    inputs.event.boards = boards;
    inputs.event.description = "Heat 3";
    inputs.event.sponsor = "The Quay Cafe";
    inputs.event.date = 82000;
    inputs.config.repHeader = "Harbourside Bridge Club";
    inputs.config.repFoot1 = "Footer one";
    inputs.merixDetails = "Credit line";
    for (std::int32_t n = 1; n <= boards; ++n)
        inputs.hands.push_back(craftedBoard(n));
    return inputs;
}

std::vector<const reports::ReportElement*> textsEqual(const reports::ReportPage& page,
                                                      const QString& text) {
    std::vector<const reports::ReportElement*> found;
    for (const auto& element : page.elements)
        if (element.isText() && element.text == text)
            found.push_back(&element);
    return found;
}

std::vector<PdfWord> pdfWords(const std::string& pdfPath) {
    const QString html = run("pdftotext", {"-bbox", QString::fromStdString(pdfPath), "-"});
    std::vector<PdfWord> words;
    int page = 0;
    static const QRegularExpression token(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    auto it = token.globalMatch(html);
    while (it.hasNext()) {
        const auto match = it.next();
        if (match.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        words.push_back({page, match.captured(1).toDouble() * kMmPerPoint,
                         match.captured(2).toDouble() * kMmPerPoint,
                         match.captured(3).replace("&amp;", "&")});
    }
    return words;
}

namespace {
// Ascent and descent (fractions of the em) of every face the PDF embeds, by name.
std::map<QString, std::pair<double, double>> faceMetrics(const std::string& pdfPath) {
    QFile file(QString::fromStdString(pdfPath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString pdf = QString::fromLatin1(file.readAll());
    static const QRegularExpression descriptor(
        R"re(/FontName /[A-Z]{6}\+([\w-]+)[^>]*?/Ascent ([-\d.]+)\s*/Descent ([-\d.]+))re");
    std::map<QString, std::pair<double, double>> metrics;
    for (auto it = descriptor.globalMatch(pdf); it.hasNext();) {
        const auto match = it.next();
        metrics[match.captured(1)] = {match.captured(2).toDouble() / 1000,
                                      match.captured(3).toDouble() / 1000};
    }
    return metrics;
}
}  // namespace

std::vector<PdfTextRun> pdfTextRuns(const std::string& pdfPath) {
    constexpr double kZoom = 3;  // pixels a point, the most pdftohtml gives: a ninth of a mm
    const auto metrics = faceMetrics(pdfPath);
    const QString xml = run("pdftohtml", {"-xml", "-i", "-stdout", "-q", "-zoom",
                                          QString::number(kZoom), QString::fromStdString(pdfPath)});
    static const QRegularExpression token(
        R"re(<page number="(\d+)"|<fontspec id="(\d+)"[^>]*family="([^"]*)"|<text top="(-?\d+)" left="(-?\d+)" width="(\d+)" height="(\d+)" font="(\d+)">(.*?)</text>)re");
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    std::map<QString, QString> faces;
    std::vector<PdfTextRun> runs;
    int page = 0;
    const double mm = kMmPerPoint / kZoom;
    for (auto it = token.globalMatch(xml); it.hasNext();) {
        const auto match = it.next();
        if (!match.captured(1).isEmpty()) {
            page = match.captured(1).toInt();
        } else if (!match.captured(2).isEmpty()) {
            faces[match.captured(2)] = match.captured(3);
        } else {
            PdfTextRun text;
            text.page = page;
            text.top = match.captured(4).toDouble() * mm;
            text.x = match.captured(5).toDouble() * mm;
            text.width = match.captured(6).toDouble() * mm;
            text.height = match.captured(7).toDouble() * mm;
            text.face = faces[match.captured(8)];
            text.text = match.captured(9).remove(tags).replace("&amp;", "&");
            // pdftohtml may name a bold face by its family alone.
            auto face = metrics.find(text.face);
            if (face == metrics.end())
                face = metrics.lower_bound(text.face + QLatin1Char('-'));
            if (face != metrics.end() && !face->first.startsWith(text.face))
                face = metrics.end();
            text.baseline = face == metrics.end()
                                ? std::nan("")
                                : text.top + text.height * face->second.first /
                                                 (face->second.first - face->second.second);
            runs.push_back(text);
        }
    }
    return runs;
}

std::string pdfLayoutText(const std::string& pdfPath) {
    return run("pdftotext", {"-layout", QString::fromStdString(pdfPath), "-"}).toStdString();
}

int pdfPageCount(const std::string& pdfPath) {
    const QString info = run("pdfinfo", {QString::fromStdString(pdfPath)});
    static const QRegularExpression pages(R"(Pages:\s+(\d+))");
    const auto match = pages.match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

}  // namespace tarvo::testing
