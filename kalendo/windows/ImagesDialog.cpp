#include "ImagesDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Notice.h"
#include "PickerScheme.h"
#include "Text.h"

namespace kalendo {

namespace {

const char* const kMonths[] = {
    "Jan:", "Feb:", "Mar:", "Apr:", "May:", "Jun:", "Jul:", "Aug:", "Sep:", "Oct:", "Nov:", "Dec:"};
constexpr int kNameWidth = 255;

}  // namespace

ImagesDialog::ImagesDialog(const PickerScheme& scheme, QWidget* parent)
    : QDialog(parent), scheme_(scheme) {
    setObjectName(QStringLiteral("MonthlyImages"));
    setWindowTitle(scheme_.text(scheme_.record().pictureWindowCaption, "Monthly Images"));
    setAccessibleName(windowTitle());
    auto* grid = new QGridLayout(this);
    for (int month = 1; month <= 12; ++month) {
        const auto index = static_cast<std::size_t>(month - 1);
        auto* label = new QLabel(QString::fromUtf8(kMonths[index]), this);
        auto* entry = new QLineEdit(this);
        entry->setMaxLength(kNameWidth);
        entry->setMinimumWidth(320);
        entry->setAccessibleName(label->text());
        entry->setText(
            QString::fromStdString(std::string(trimRight(scheme_.record().pictures[index]))));
        label->setBuddy(entry);
        auto* browse = new QPushButton(QStringLiteral("..."), this);
        browse->setAccessibleName(QStringLiteral("Browse %1").arg(label->text().chopped(1)));
        browse->setToolTip(scheme_.text(scheme_.record().selectPic, "Choose a picture"));
        browse->setAutoDefault(false);
        connect(browse, &QPushButton::clicked, this, [this, month] { this->browse(month); });
        entries_[index] = entry;
        grid->addWidget(label, month - 1, 0);
        grid->addWidget(entry, month - 1, 1);
        grid->addWidget(browse, month - 1, 2);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ImagesDialog::accept);
    grid->addWidget(buttons, 12, 0, 1, 3);
}

void ImagesDialog::browse(int month) {
    QLineEdit* target = entry(month);
    const QString file = QFileDialog::getOpenFileName(
        this, scheme_.text(scheme_.record().selectPic, "Choose a picture"), target->text(),
        tr("Pictures (*.png *.jpg *.jpeg *.bmp *.gif);;All files (*)"));
    if (!file.isEmpty()) {
        target->setText(file);
    }
}

void ImagesDialog::accept() {
    SchemeRecord record = scheme_.record();
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        record.pictures[index] = entries_[index]->text().trimmed().toStdString();
    }
    if (!scheme_.file().save(record)) {
        Notice::show(this, windowTitle(),
                     tr("The picture names could not be written to %1.")
                         .arg(QString::fromStdString(scheme_.file().path())));
        return;
    }
    QDialog::accept();
}

}  // namespace kalendo
