#include "tests/reports/ReportsTestSupport.h"

#include <QProcess>
#include <QRegularExpression>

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
