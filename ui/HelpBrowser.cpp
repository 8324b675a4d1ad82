#include "ui/HelpBrowser.h"

#include <QDesktopServices>

#include "ui/HelpManual.h"

namespace tarvo::ui {

HelpBrowser::HelpBrowser(const HelpManual& manual, QWidget* parent)
    : QTextBrowser(parent), manual_(manual) {
    setAccessibleName(QStringLiteral("Help topic"));
    // Links out of the manual go to the desktop's browser.
    setOpenLinks(true);
    setOpenExternalLinks(true);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (name.scheme() == QStringLiteral("qthelp"))
        return manual_.pageData(name);
    return QTextBrowser::loadResource(type, name);
}

}  // namespace tarvo::ui
