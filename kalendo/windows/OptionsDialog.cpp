#include "OptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "Notice.h"
#include "PickerScheme.h"
#include "Text.h"

namespace kalendo {

namespace {

QLabel* swatch(const QString& caption, const QColor& color, const QColor& text, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setMinimumSize(70, 28);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
    return label;
}

}  // namespace

OptionsDialog::OptionsDialog(const PickerScheme& scheme, QWidget* parent)
    : QDialog(parent), scheme_(scheme) {
    const SchemeRecord& r = scheme_.record();
    setObjectName(QStringLiteral("CalendarOptions"));
    setWindowTitle(scheme_.text(r.optionsCaption, "Calendar Options"));
    setAccessibleName(windowTitle());
    auto* root = new QVBoxLayout(this);

    auto* dayGroup = new QGroupBox(scheme_.text(r.optionsFirstDay, "First Day of Week"), this);
    auto* dayLayout = new QVBoxLayout(dayGroup);
    firstDay_ = new QComboBox(dayGroup);
    firstDay_->setAccessibleName(dayGroup->title());
    for (const std::string& name : r.dayLong) {
        firstDay_->addItem(QString::fromStdString(std::string(trimRight(name))));
    }
    firstDay_->setCurrentIndex(scheme_.working().firstDay() - 1);
    dayLayout->addWidget(firstDay_);
    root->addWidget(dayGroup);

    auto* workGroup = new QGroupBox(scheme_.text(r.optionsWorkDays, "Work Days"), this);
    auto* workLayout = new QHBoxLayout(workGroup);
    for (std::size_t day = 0; day < workDays_.size(); ++day) {
        auto* tick =
            new QCheckBox(QString::fromStdString(std::string(trimRight(r.dayShort[day]))), this);
        tick->setAccessibleName(tick->text());
        tick->setChecked(r.workDay[day] != 0);
        workDays_[day] = tick;
        workLayout->addWidget(tick);
    }
    root->addWidget(workGroup);

    auto* colorGroup = new QGroupBox(scheme_.text(r.optionsScheme, "Color Scheme"), this);
    auto* colorLayout = new QHBoxLayout(colorGroup);
    schemes_ = new QListWidget(colorGroup);
    schemes_->setAccessibleName(colorGroup->title());
    auto entries = scheme_.file().list();
    bool currentListed = false;
    for (const auto& [number, description] : entries) {
        currentListed = currentListed || number == scheme_.number();
    }
    if (!currentListed) {
        entries.insert(entries.begin(), {scheme_.number(), r.description});
    }
    for (const auto& [number, description] : entries) {
        auto* item =
            new QListWidgetItem(QStringLiteral("%1  %2").arg(number).arg(
                                    QString::fromStdString(std::string(trimRight(description)))),
                                schemes_);
        item->setData(Qt::UserRole, number);
        if (number == scheme_.number()) {
            schemes_->setCurrentItem(item);
        }
    }
    schemes_->setMinimumWidth(200);
    colorLayout->addWidget(schemes_, 1);
    preview_ = new QFrame(colorGroup);
    preview_->setObjectName(QStringLiteral("Preview"));
    preview_->setAccessibleName(QStringLiteral("Preview"));
    preview_->setFrameShape(QFrame::StyledPanel);
    preview_->setAutoFillBackground(true);
    preview_->setMinimumWidth(170);
    new QGridLayout(preview_);
    colorLayout->addWidget(preview_);
    root->addWidget(colorGroup, 1);
    connect(schemes_, &QListWidget::currentItemChanged, this, &OptionsDialog::showPreview);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &OptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OptionsDialog::reject);
    root->addWidget(buttons);
    showPreview();
}

std::int32_t OptionsDialog::chosenScheme() const {
    const QListWidgetItem* item = schemes_->currentItem();
    return item != nullptr ? item->data(Qt::UserRole).toInt() : scheme_.number();
}

void OptionsDialog::showPreview() {
    const SchemeRecord chosen = scheme_.file().loadOrDefaults(chosenScheme());
    const SchemeColors colors = SchemeColors::from(chosen);
    preview_->setPalette(colors.windowPalette(preview_->palette()));
    auto* grid = static_cast<QGridLayout*>(preview_->layout());
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    grid->addWidget(swatch(tr("Calendar"), colors.calendar, Qt::black, preview_), 0, 0);
    grid->addWidget(swatch(tr("Weekend"), colors.calendar, colors.weekend, preview_), 0, 1);
    grid->addWidget(swatch(tr("Today"), colors.currentDay, Qt::black, preview_), 1, 0);
    grid->addWidget(swatch(tr("Holiday"), colors.holiday, Qt::black, preview_), 1, 1);
    grid->addWidget(swatch(tr("Panel"), colors.panel, Qt::black, preview_), 2, 0);
    grid->addWidget(swatch(tr("Window"), colors.window, Qt::black, preview_), 2, 1);
}

SchemeRecord OptionsDialog::chosenRecord() const {
    SchemeRecord record = scheme_.record();
    const SchemeRecord source = scheme_.file().loadOrDefaults(chosenScheme());
    record.weekendColor = source.weekendColor;
    record.currentDayColor = source.currentDayColor;
    record.holidayColor = source.holidayColor;
    record.windowColor = source.windowColor;
    record.panelColor = source.panelColor;
    record.calendar = source.calendar;
    record.c4Body = source.c4Body;
    record.c4Top = source.c4Top;
    record.c4Dow = source.c4Dow;
    record.c4Month = source.c4Month;
    record.c4Day = source.c4Day;
    record.c4Year = source.c4Year;
    record.wallpaper = source.wallpaper;
    record.firstDay = static_cast<std::uint8_t>(firstDay_->currentIndex() + 1);
    for (std::size_t day = 0; day < workDays_.size(); ++day) {
        record.workDay[day] = workDays_[day]->isChecked() ? 1 : 0;
    }
    return record;
}

void OptionsDialog::accept() {
    if (!scheme_.file().save(chosenRecord())) {
        Notice::show(this, windowTitle(),
                     tr("The calendar settings could not be written to %1.")
                         .arg(QString::fromStdString(scheme_.file().path())));
        return;
    }
    QDialog::accept();
}

}  // namespace kalendo
