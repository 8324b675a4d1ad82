#pragma once

#include <QString>

namespace kalendo {

struct SchemeRecord;
struct StyleLayout;

// The help keyword of a picker window: the scheme's help entry, else the style's key
// ("CAL1" .. "CAL10") in section "Options" of KALENDO.INI in the current folder.
QString helpKeyword(const SchemeRecord& record, const StyleLayout& layout,
                    const QString& iniFile = QStringLiteral("KALENDO.INI"));

// A value of a Windows INI file; section and key names compare without regard to case.
QString iniValue(const QString& file, const QString& section, const QString& key);

}  // namespace kalendo
