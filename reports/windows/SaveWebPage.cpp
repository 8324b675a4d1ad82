#include "reports/windows/SaveWebPage.h"

#include <QFileInfo>
#include <QPushButton>

#include "hands/TransferFile.h"
#include "reports/HandRecordPage.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"
#include "ui/PrintPreview.h"

namespace tarvo::reports {

namespace {
const QString kTitle = QStringLiteral("Save as Web Page");

// The event's name as a file name: letters, digits, blanks, "-" and "_" kept.
QString suggestedName(const ReportInputs& inputs) {
    QString name;
    for (const QChar c : QString::fromStdString(inputs.event.name))
        name += c.isLetterOrNumber() || c == ' ' || c == '-' || c == '_' ? c : QChar('_');
    name = name.trimmed();
    return (name.isEmpty() ? QStringLiteral("Hand records") : name) + QStringLiteral(".html");
}
}  // namespace

QString saveWebPage(const QString& path, const ReportInputs& inputs, std::int32_t start,
                    std::int32_t end) {
    auto written = writeWholeFile(path.toStdString(), HandRecordPage::write(inputs, start, end));
    if (!written)
        return QString::fromStdString(written.error().text);
    return {};
}

void addSaveAsWebPage(ui::PrintPreview& preview, const ReportInputs& inputs, std::int32_t start,
                      std::int32_t end) {
    ui::PrintPreview* shown = &preview;
    preview.addButton(QStringLiteral("Save as &Web Page ..."), [shown, &inputs, start, end] {
        auto path = ui::chooseSaveFile(shown, kTitle, suggestedName(inputs),
                                       QStringLiteral("Web page (*.html *.htm)"));
        if (!path)
            return;
        if (QFileInfo(*path).suffix().isEmpty())
            *path += QStringLiteral(".html");
        const QString failure = saveWebPage(*path, inputs, start, end);
        if (!failure.isEmpty())
            ui::MessageBox::show(shown, kTitle.toStdString(), failure.toStdString(),
                                 ui::Message::Icon::Warning);
    });
}

}  // namespace tarvo::reports
