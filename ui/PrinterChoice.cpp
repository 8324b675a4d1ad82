#include "ui/PrinterChoice.h"

#include <QPageSize>
#include <QPrinter>

namespace tarvo::ui {

namespace {
QPageSize::PageSizeId paperId(const QString& key) {
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto size = static_cast<QPageSize::PageSizeId>(id);
        if (QPageSize::key(size) == key)
            return size;
    }
    return QPageSize::Custom;
}
}  // namespace

void PrinterChoice::applyTo(QPrinter& target) const {
    if (!printer.isEmpty() && target.outputFormat() == QPrinter::NativeFormat)
        target.setPrinterName(printer);
    if (const auto id = paperId(paper); id != QPageSize::Custom)
        target.setPageSize(QPageSize(id));
}

PrinterChoice PrinterChoice::of(const QPrinter& printer) {
    const QPageSize size = printer.pageLayout().pageSize();
    return {printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString(),
            size.id() == QPageSize::Custom ? QString() : QPageSize::key(size.id())};
}

}  // namespace tarvo::ui
