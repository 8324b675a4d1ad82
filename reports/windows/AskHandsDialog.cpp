#include "reports/windows/AskHandsDialog.h"

#include <algorithm>

#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvo::reports {

namespace {
QLineEdit* numberField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(3);  // picture n_3
    field->setValidator(new QIntValidator(-99, 999, field));
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    return field;
}
}  // namespace

AskHandsDialog::AskHandsDialog(BoardRange range, QWidget* parent, const QString& style)
    : QDialog(parent),
      range_(range),
      from_(numberField(QStringLiteral("STARTHAND"), this)),
      to_(numberField(QStringLiteral("ENDHAND"), this)),
      givenStyle_(style) {
    setObjectName(QStringLiteral("AskHands"));
    setWindowTitle(QStringLiteral("Print selected Hand Range"));
    from_->setAccessibleName(QStringLiteral("From:"));
    to_->setAccessibleName(QStringLiteral("To:"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("CLOSE"));
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setAutoDefault(false);
    auto* form = new QFormLayout;
    auto* fromLabel = new QLabel(QStringLiteral("&From:"), this);
    fromLabel->setBuddy(from_);
    auto* toLabel = new QLabel(QStringLiteral("&To:"), this);
    toLabel->setBuddy(to_);
    form->addRow(fromLabel, from_);
    form->addRow(toLabel, to_);
    if (!style.isEmpty()) {
        style_ = new QComboBox(this);
        style_->setObjectName(QStringLiteral("STYLE"));
        style_->setAccessibleName(QStringLiteral("Style"));
        const char* styles[] = {"A   16 to a page", "B   12 to a page", "C   9 to a page",
                                "D   8 to a page", "E   with double-dummy analysis"};
        for (const char* caption : styles)
            style_->addItem(QString::fromLatin1(caption), QString(QChar(caption[0])));
        style_->setCurrentIndex(std::max(0, style_->findData(style)));
        auto* styleLabel = new QLabel(QStringLiteral("St&yle:"), this);
        styleLabel->setBuddy(style_);
        form->addRow(styleLabel, style_);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(from_, &QLineEdit::editingFinished, this, &AskHandsDialog::startEdited);
    connect(to_, &QLineEdit::editingFinished, this, &AskHandsDialog::endEdited);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    redisplay();
}

QString AskHandsDialog::style() const {
    return style_ ? style_->currentData().toString() : givenStyle_;
}

void AskHandsDialog::startEdited() {
    range_.setStart(from_->text().toInt());
    redisplay();
}

void AskHandsDialog::endEdited() {
    range_.setEnd(to_->text().toInt());
    redisplay();
}

void AskHandsDialog::redisplay() {
    from_->setText(QString::number(range_.start()));
    to_->setText(QString::number(range_.end()));
}

void AskHandsDialog::done(int) {
    // A field still being typed in counts as typed.
    if (from_->text().toInt() != range_.start())
        range_.setStart(from_->text().toInt());
    if (to_->text().toInt() != range_.end())
        range_.setEnd(to_->text().toInt());
    range_.accept();
    redisplay();
    QDialog::done(QDialog::Accepted);
}

}  // namespace tarvo::reports
