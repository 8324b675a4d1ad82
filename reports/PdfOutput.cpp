#include "reports/PdfOutput.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "reports/PageRenderer.h"

namespace tarvo::reports {

namespace {
constexpr int kPdfResolution = 1200;
}

QString writePdf(const ReportDocument& document, const QString& path) {
    if (document.empty())
        return QStringLiteral("There are no pages to write.");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Tarvo"));
        const QSizeF portrait =
            document.landscape ? document.pageSize.transposed() : document.pageSize;
        writer.setPageLayout(
            QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                        document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer))
            return QStringLiteral("Cannot start the PDF file %1.").arg(path);
        for (int i = 0; i < document.pageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            PageRenderer::paint(painter, document.pages[static_cast<std::size_t>(i)]);
        }
        painter.end();
    }
    if (!file.commit())
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return {};
}

}  // namespace tarvo::reports
