#include "CalculatorPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>

#include "DateFunctions.h"
#include "PickerMoves.h"
#include "PickerScheme.h"
#include "QtDates.h"

namespace kalendo {

namespace {

const char* const kDefaultLabels[] = {
    "Day of week", "Weekday?",    "Week number", "Month", "Quarter", "Leap year?", "Day number",
    "Julian date", "Start date:", "End date:",   "Years", "Months",  "Days"};
enum Label { StartLabel = 8, EndLabel, YearsLabel, MonthsLabel, DaysLabel };

QString yesNo(bool value) {
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// The locale's short date form with the year always in four digits.
QString editFormat() {
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy"))) {
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    }
    return format;
}

}  // namespace

CalculatorPanel::CalculatorPanel(const PickerScheme& scheme, const DateFunctions& functions,
                                 const LocaleForms* locale, QWidget* parent)
    : QGroupBox(tr("Date calculator"), parent),
      scheme_(scheme),
      functions_(functions),
      locale_(locale) {
    setObjectName(QStringLiteral("DateCalculator"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (std::size_t index = 0; index < factLabels_.size(); ++index, ++row) {
        factLabels_[index] = new QLabel(this);
        factValues_[index] = new QLabel(this);
        factValues_[index]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(factLabels_[index], row, 0);
        grid->addWidget(factValues_[index], row, 1, 1, 2);
    }
    startLabel_ = new QLabel(this);
    endLabel_ = new QLabel(this);
    start_ = dateEdit(QStringLiteral("Start date"));
    end_ = dateEdit(QStringLiteral("End date"));
    startLabel_->setBuddy(start_);
    endLabel_->setBuddy(end_);
    auto* takeStart = new QPushButton(tr("Set"), this);
    auto* takeEnd = new QPushButton(tr("Set"), this);
    takeStart->setAccessibleName(QStringLiteral("Set start date"));
    takeEnd->setAccessibleName(QStringLiteral("Set end date"));
    takeStart->setToolTip(tr("Take the picked date as the start date"));
    takeEnd->setToolTip(tr("Take the picked date as the end date"));
    for (QPushButton* button : {takeStart, takeEnd}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
    }
    connect(takeStart, &QPushButton::clicked, this, [this] { setStart(picked_); });
    connect(takeEnd, &QPushButton::clicked, this, [this] { setEnd(picked_); });
    grid->addWidget(startLabel_, row, 0);
    grid->addWidget(start_, row, 1);
    grid->addWidget(takeStart, row++, 2);
    grid->addWidget(endLabel_, row, 0);
    grid->addWidget(end_, row, 1);
    grid->addWidget(takeEnd, row++, 2);

    years_ = new QCheckBox(this);
    months_ = new QCheckBox(this);
    days_ = new QCheckBox(this);
    yearsFigure_ = new QLabel(QStringLiteral("0"), this);
    monthsFigure_ = new QLabel(QStringLiteral("0"), this);
    daysFigure_ = new QLabel(QStringLiteral("0"), this);
    for (QCheckBox* tick : {years_, months_, days_}) {
        tick->setChecked(true);
        tick->setFocusPolicy(Qt::NoFocus);
        connect(tick, &QCheckBox::toggled, this, &CalculatorPanel::recompute);
    }
    grid->addWidget(years_, row, 0);
    grid->addWidget(yearsFigure_, row++, 1);
    grid->addWidget(months_, row, 0);
    grid->addWidget(monthsFigure_, row++, 1);
    grid->addWidget(days_, row, 0);
    grid->addWidget(daysFigure_, row++, 1);
    grid->setRowStretch(row, 1);
    applyScheme();
}

QDateEdit* CalculatorPanel::dateEdit(const QString& name) {
    auto* edit = new QDateEdit(this);
    edit->setObjectName(name);
    edit->setDisplayFormat(editFormat());
    edit->setMinimumDate(toQDate(kFirstPickable));
    edit->setMaximumDate(toQDate(lastPickable()));
    connect(edit, &QDateEdit::dateChanged, this, [this] {
        if (!updating_) {
            recompute();
        }
    });
    return edit;
}

void CalculatorPanel::applyScheme() {
    const SchemeRecord& r = scheme_.record();
    auto label = [&](std::size_t index) {
        return scheme_.text(r.dcalcStrings[index], kDefaultLabels[index]);
    };
    auto tip = [&](std::size_t index) { return scheme_.text(r.dcalcStringsTips[index], ""); };
    for (std::size_t index = 0; index < factLabels_.size(); ++index) {
        factLabels_[index]->setText(label(index));
        factLabels_[index]->setToolTip(tip(index));
        factValues_[index]->setAccessibleName(label(index));
        factValues_[index]->setToolTip(tip(index));
    }
    startLabel_->setText(label(StartLabel));
    endLabel_->setText(label(EndLabel));
    start_->setAccessibleName(label(StartLabel));
    end_->setAccessibleName(label(EndLabel));
    start_->setToolTip(tip(StartLabel));
    end_->setToolTip(tip(EndLabel));
    years_->setText(label(YearsLabel));
    months_->setText(label(MonthsLabel));
    days_->setText(label(DaysLabel));
    years_->setAccessibleName(years_->text());
    months_->setAccessibleName(months_->text());
    days_->setAccessibleName(days_->text());
    years_->setToolTip(tip(YearsLabel));
    months_->setToolTip(tip(MonthsLabel));
    days_->setToolTip(tip(DaysLabel));
    yearsFigure_->setAccessibleName(label(YearsLabel));
    monthsFigure_->setAccessibleName(label(MonthsLabel));
    daysFigure_->setAccessibleName(label(DaysLabel));
    if (picked_ > 0) {
        showDate(picked_);
    }
}

QString CalculatorPanel::fact(Fact which) const {
    return factValues_[static_cast<std::size_t>(which)]->text();
}

void CalculatorPanel::showDate(std::int32_t picked) {
    const bool first = picked_ == 0;
    picked_ = picked;
    const WorkingScheme& scheme = scheme_.working();
    const auto text = [](const std::string& value) {
        return QString::fromStdString(value).trimmed();
    };
    factValues_[DayOfWeek]->setText(QStringLiteral("%1 - %2")
                                        .arg(functions_.dow(picked, scheme))
                                        .arg(text(functions_.dowLong(picked, scheme))));
    factValues_[WorkDay]->setText(yesNo(functions_.weekday(picked, scheme) != 0));
    factValues_[WeekNumber]->setText(QString::number(functions_.week(picked, scheme)));
    factValues_[Month]->setText(text(functions_.monthLong(picked, scheme)));
    factValues_[Quarter]->setText(QStringLiteral("%1 - %2")
                                      .arg(text(functions_.quarterText(picked, scheme)))
                                      .arg(functions_.daysInQuarter(picked)));
    factValues_[LeapYear]->setText(yesNo(functions_.leapYear(picked) != 0));
    factValues_[DayNumber]->setText(QStringLiteral("%1 / %2")
                                        .arg(functions_.dayOfYear(picked))
                                        .arg(functions_.daysInYear(picked)));
    factValues_[Julian]->setText(text(functions_.julian(picked, 1)));
    if (first) {
        updating_ = true;
        start_->setDate(toQDate(picked));
        end_->setDate(toQDate(picked));
        updating_ = false;
        recompute();
    }
}

void CalculatorPanel::setStart(std::int32_t day) {
    start_->setDate(toQDate(day));
    recompute();
}

void CalculatorPanel::setEnd(std::int32_t day) {
    end_->setDate(toQDate(day));
    recompute();
}

std::int32_t CalculatorPanel::start() const {
    return fromQDate(start_->date());
}

std::int32_t CalculatorPanel::end() const {
    return fromQDate(end_->date());
}

void CalculatorPanel::setUnits(SpanUnits units) {
    {
        const QSignalBlocker blockYears(years_), blockMonths(months_), blockDays(days_);
        years_->setChecked(units.years);
        months_->setChecked(units.months);
        days_->setChecked(units.days);
    }
    recompute();
}

void CalculatorPanel::recompute() {
    const SpanUnits units{years_->isChecked(), months_->isChecked(), days_->isChecked()};
    figures_ = dateSpan(start(), end(), units, figures_.days);
    if (figures_.endBeforeStart) {
        QApplication::beep();
        updating_ = true;
        start_->setDate(toQDate(figures_.start));
        updating_ = false;
    }
    yearsFigure_->setText(QString::number(figures_.years));
    monthsFigure_->setText(QString::number(figures_.months));
    daysFigure_->setText(QString::number(figures_.days));
}

bool CalculatorPanel::hasEditFocus() const {
    return start_->hasFocus() || end_->hasFocus();
}

}  // namespace kalendo
