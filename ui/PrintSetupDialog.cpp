#include "ui/PrintSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPageSize>
#include <QLabel>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include "ui/Controls.h"

namespace tarvo::ui {

namespace {
constexpr QPageSize::PageSizeId kPapers[] = {QPageSize::A4,     QPageSize::Letter,
                                             QPageSize::Legal,  QPageSize::A5,
                                             QPageSize::A3,     QPageSize::B5,
                                             QPageSize::Executive};

// Chooses the item holding `value`, adding it (as its own caption) when the list lacks it.
void choose(QComboBox& box, const QString& value) {
    int index = box.findData(value);
    if (index < 0) {
        box.addItem(value, value);
        index = box.count() - 1;
    }
    box.setCurrentIndex(index);
}
}  // namespace

PrintSetupDialog::PrintSetupDialog(const PrinterChoice& choice, QWidget* parent)
    : QDialog(parent), printer_(new QComboBox(this)), paper_(new QComboBox(this)) {
    setObjectName(QStringLiteral("PrintSetup"));
    setWindowTitle(QStringLiteral("Print Setup"));
    printer_->setAccessibleName(QStringLiteral("Printer"));
    paper_->setAccessibleName(QStringLiteral("Paper"));
    const QString systemDefault = QPrinterInfo::defaultPrinterName();
    printer_->addItem(systemDefault.isEmpty()
                          ? QStringLiteral("System default (PDF file)")
                          : QStringLiteral("System default (%1)").arg(systemDefault),
                      QString());
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        printer_->addItem(name, name);
    paper_->addItem(QStringLiteral("As each report is laid out (A4)"), QString());
    for (QPageSize::PageSizeId id : kPapers)
        paper_->addItem(QPageSize::name(id), QPageSize::key(id));
    choose(*printer_, choice.printer);
    choose(*paper_, choice.paper);

    auto* form = new QFormLayout;
    form->addRow(makeLabel(QStringLiteral("P&rinter:"), printer_, this), printer_);
    form->addRow(makeLabel(QStringLiteral("P&aper:"), paper_, this), paper_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

PrinterChoice PrintSetupDialog::choice() const {
    return {printer_->currentData().toString(), paper_->currentData().toString()};
}

}  // namespace tarvo::ui
