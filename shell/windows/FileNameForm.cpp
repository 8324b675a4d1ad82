#include "shell/windows/FileNameForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Controls.h"

namespace tarvo {

FileNameForm::FileNameForm(QWidget* parent) : QDialog(parent), name_(new QLineEdit(this)) {
    name_->setMaxLength(8);
    name_->setFixedWidth(name_->fontMetrics().averageCharWidth() * 12 + 12);
    setObjectName(QStringLiteral("G:FileNameForm"));
    setWindowTitle(QStringLiteral("Rename the Export File"));
    auto* save = ui::makeButton(QStringLiteral("&Save Changes"), this);
    auto* discard = ui::makeButton(QStringLiteral("&Discard Changes"), this);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(discard, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(discard);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeLabel(
        QStringLiteral("Enter a Name up to 8 Alphanumeric Characters  (no extension)"), name_,
        this));
    layout->addWidget(name_);
    layout->addLayout(buttons);
}

QString FileNameForm::name() const {
    return name_->text().trimmed();
}

}  // namespace tarvo
