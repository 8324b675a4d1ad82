#include "reports/windows/AskSectionDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "reports/SectionCaption.h"

namespace tarvo::reports {

AskSectionDialog::AskSectionDialog(const std::string& lastSection, QWidget* parent)
    : QDialog(parent), section_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("askSection"));
    setWindowTitle(QStringLiteral("Caption"));
    section_->setObjectName(QStringLiteral("MYSECTION"));
    section_->setAccessibleName(QStringLiteral("Section:"));
    section_->setMaxLength(static_cast<int>(SectionCaption::kEntryWidth));
    section_->setText(QString::fromStdString(SectionCaption::entry(lastSection)));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("CLOSE"));
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* form = new QFormLayout;
    auto* label = new QLabel(QStringLiteral("Section:"), this);
    label->setBuddy(section_);
    form->addRow(label, section_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

std::string AskSectionDialog::section() const {
    return SectionCaption::entry(section_->text().toStdString());
}

std::string AskSectionDialog::heading() const {
    return SectionCaption::heading(section());
}

void AskSectionDialog::done(int) {
    QDialog::done(QDialog::Accepted);
}

}  // namespace tarvo::reports
