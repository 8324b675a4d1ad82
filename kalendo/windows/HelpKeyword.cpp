#include "HelpKeyword.h"

#include <QFile>
#include <QTextStream>

#include "SchemeRecord.h"
#include "StyleLayout.h"
#include "Text.h"

namespace kalendo {

QString iniValue(const QString& file, const QString& section, const QString& key) {
    QFile ini(file);
    if (!ini.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QTextStream in(&ini);
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            inSection = close > 0 &&
                        line.mid(1, close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inSection && equals > 0 &&
            line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            return line.mid(equals + 1).trimmed();
        }
    }
    return {};
}

QString helpKeyword(const SchemeRecord& record, const StyleLayout& layout, const QString& iniFile) {
    const QString fromScheme = QString::fromStdString(std::string(trimRight(record.helpFile)));
    if (!fromScheme.trimmed().isEmpty()) {
        return fromScheme.trimmed();
    }
    return iniValue(iniFile, QStringLiteral("Options"), layout.iniKey());
}

}  // namespace kalendo
