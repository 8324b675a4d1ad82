#include "reports/AnalysisFields.h"

#include "hands/BoardConditions.h"
#include "hands/HandStatistics.h"

namespace tarvo::reports {

QString makeableField(Seat declarer, Strain strain) {
    return QStringLiteral("DD:%1:%2")
        .arg(QChar(seatLetter(declarer)))
        .arg(QString::fromLatin1(strainText(strain).data(),
                                 static_cast<qsizetype>(strainText(strain).size())));
}

QString pointsField(Seat seat) {
    return QStringLiteral("HCP:%1").arg(QChar(seatLetter(seat)));
}

void addAnalysisFields(const Hand& hand, const BoardResult* result, Fields& fields) {
    for (Seat seat : kRecordSeatOrder)
        fields.insert(pointsField(seat), QString::number(highCardPoints(hand, seat)));
    if (!result)
        return;
    for (Seat declarer : kDeclarerOrder) {
        for (Strain strain : kStrainOrder) {
            const int level = result->table.tricks(declarer, strain) - 6;
            fields.insert(makeableField(declarer, strain),
                          level > 0 ? QString::number(level) : QStringLiteral("-"));
        }
    }
    fields.insert(QStringLiteral("PAR:SCORE"), QString::fromStdString(result->par.scoreText()));
    fields.insert(QStringLiteral("PAR:CONTRACT"),
                  QString::fromStdString(result->par.readableContracts()));
}

}  // namespace tarvo::reports
