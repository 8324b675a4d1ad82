#include "reports/StatsReport.h"

#include <QStringList>

#include "data/DayNumber.h"
#include "reports/PageComposer.h"

namespace tarvo::reports {

namespace {

struct TableRow {
    const char* label;
    const char* theoretical;  // nullptr: none
};

constexpr TableRow kShapes[15] = {{"4432", "21.55%"}, {"5332", "15.52%"}, {"5431", "12.93%"},
                                  {"5422", "10.58%"}, {"4333", "10.54%"}, {"6322", "5.64%"},
                                  {"6421", "4.70%"},  {"6331", "3.45%"},  {"5521", "3.17%"},
                                  {"4441", "2.99%"},  {"7321", "1.88%"},  {"6430", "1.32%"},
                                  {"5440", "1.24%"},  {"5530", "0.89%"},  {"Other", "3.60%"}};
constexpr TableRow kLengths[6] = {{"5-Card", "49.88%"}, {"6-Card", "16.63%"}, {"7-Card", " 3.53%"},
                                  {"8-Card", " 0.47%"}, {"9-Card", "0.04%"},  {"10+Card", nullptr}};
constexpr TableRow kSingletons[8] = {{"Aces", "2.46%"},   {"Kings", "2.46%"}, {"Queens", "2.46%"},
                                     {"Jacks", "2.46%"},  {"Tens", "2.46%"},  {"Other", "19.68%"},
                                     {"Total", "32.00%"}, {"Voids", "5.12%"}};

const ReportFont kPlain{10};
const ReportFont kBold{10, true};

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

void text(Band& band, double x, double y, double w, const QString& value, ReportFont font = kPlain,
          Align align = Align::Left) {
    band.add(ReportElement::label(QRectF(x, y, w, 5), value, font, align));
}

// A heading box, a body box ruled into rows and columns, as the three tables share.
void table(Band& band, double left, double top, double width, int rows, const QString& title,
           double actualX, double theoreticalX, std::initializer_list<double> splits) {
    band.add(ReportElement::box(QRectF(left, top, width, 10)));
    text(band, left + 1, top + 1, 40, title, ReportFont{11, true});
    text(band, actualX, top + 5, 20, "Actual", kBold);
    text(band, theoreticalX, top + 5, 22, "Theoretical", kBold);
    const double bodyTop = top + 10;
    const double bottom = bodyTop + 10.0 * rows;
    band.add(ReportElement::box(QRectF(left, bodyTop, width, 10.0 * rows)));
    for (int k = 1; k < rows; ++k)
        band.add(ReportElement::line(QPointF(left, bodyTop + 10 * k),
                                     QPointF(left + width, bodyTop + 10 * k)));
    for (double x : splits)
        band.add(ReportElement::line(QPointF(x, bodyTop), QPointF(x, bottom)));
}

void shapes(Band& band, const StatsFigures& f) {
    table(band, 4, 50, 90, 15, "Hand Shape", 39, 71, {20, 45, 70});
    for (int k = 1; k <= 15; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const double y = 52 + 10 * k;
        text(band, 8, y, 12, kShapes[i].label);
        text(band, 24, y, 18, QString::number(f.shapeCounts[i]), kPlain, Align::Right);
        text(band, 51, y, 17, q(StatsFigures::percentText(f.shapes[i])), kPlain, Align::Right);
        const QString theory = kShapes[i].theoretical;
        text(band, theory.size() < 6 ? 77 : 74, y, 16, theory);
    }
}

void lengths(Band& band, const StatsFigures& f) {
    table(band, 97, 50, 90, 6, "Suit Lengths", 134, 165, {115, 140, 165});
    for (int k = 1; k <= 6; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const double y = 52 + 10 * k;
        text(band, 100, y, 15, kLengths[i].label);
        text(band, 122, y, 16, QString::number(f.lengthCounts[i]), kPlain, Align::Right);
        text(band, 147, y, 16, q(StatsFigures::percentText(f.lengths[i])), kPlain, Align::Right);
        if (kLengths[i].theoretical)
            text(band, 169, y, 17, kLengths[i].theoretical);
    }
}

void singletons(Band& band, const StatsFigures& f) {
    table(band, 97, 120, 90, 8, "Singletons & Voids", 134, 165, {115, 140, 165});
    for (int k = 1; k <= 8; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const double y = 122 + 10 * k;
        const bool voids = k == 8;
        text(band, 101, y, 14, kSingletons[i].label);
        text(band, 122, y, 16, QString::number(voids ? f.voidCount : f.singletonCounts[i]), kPlain,
             Align::Right);
        text(band, 145, y, 18, q(StatsFigures::percentText(voids ? f.voids : f.singletons[i])),
             kPlain, Align::Right);
        text(band, 170, y, 16, kSingletons[i].theoretical);
    }
}

void points(Band& band, const StatsFigures& f) {
    const ReportFont head{12, true};
    band.add(ReportElement::box(QRectF(4, 213, 183, 17)));
    text(band, 5, 214, 50, "High Card Points", head);
    const std::pair<double, const char*> heads[] = {{38, "North"}, {65, "South"}, {92, "N-S"},
                                                    {116, "East"}, {142, "West"}, {172, "E-W"}};
    for (const auto& [x, title] : heads)
        text(band, x, 224, 20, title, head);
    band.add(ReportElement::box(QRectF(4, 230, 183, 20)));
    const double rules[] = {30, 57, 84, 110, 135, 160, 187};
    for (std::size_t i = 0; i + 1 < std::size(rules); ++i)
        band.add(ReportElement::line(QPointF(rules[i], 230), QPointF(rules[i], 250)));
    band.add(ReportElement::line(QPointF(4, 240), QPointF(187, 240)));
    text(band, 8, 233, 20, "Average");
    text(band, 8, 243, 20, "Total");
    for (std::size_t i = 0; i < 6; ++i) {
        const double left = rules[i] + 1;
        const double width = rules[i + 1] - rules[i] - 4;
        text(band, left, 233, width, q(StatsFigures::averageText(f.averages[i])), kPlain,
             Align::Right);
        text(band, left, 243, width, QString::number(f.totals[i]), kPlain, Align::Right);
    }
}

}  // namespace

ReportDocument StatsReport::build(const Stats& stats, const Event& event,
                                  const std::string& merixDetails, std::int32_t today) {
    const StatsFigures f = StatsFigures::derive(stats, event, today);
    Band band;
    band.origin = QPointF(10, 10);
    const ReportFont title{14, true};
    band.add(ReportElement::box(QRectF(4, 12, 183, 36)));
    text(band, 10, 20, 54, "Statistical analysis of:", title);
    band.add(ReportElement::label(QRectF(64, 20, 88, 6), q(f.thisEvent), title));
    band.add(ReportElement::label(QRectF(152, 20, 33, 6), q(DayNumber::format(f.thisDate)), title,
                                  Align::Right));
    text(band, 9, 38, 35, "Number of Deals:", ReportFont{12, true});
    text(band, 44, 38, 20, QString::number(f.deals), ReportFont{12, true});
    text(band, 82, 38, 34, "Number of Hands:", ReportFont{11, true});
    text(band, 116, 38, 22, QString::number(f.numbOfHands), ReportFont{11, true});
    shapes(band, f);
    lengths(band, f);
    singletons(band, f);
    points(band, f);
    band.add(ReportElement::label(QRectF(52, 262, 94, 6), q(merixDetails), kBold));

    ReportDocument document;
    document.title = QStringLiteral("Statsrep");
    document.pages.emplace_back();
    PageComposer::place(band, band.origin, {}, {}, document.pages.back());
    return document;
}

}  // namespace tarvo::reports
