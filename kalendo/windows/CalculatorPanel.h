#pragma once

#include <QGroupBox>
#include <array>
#include <cstdint>

#include "DateSpan.h"

class QCheckBox;
class QDateEdit;
class QLabel;

namespace kalendo {

class DateFunctions;
class LocaleForms;
class PickerScheme;

// The date calculator beside the month grid: facts about the picked date, and the span
// between a start and an end date in the ticked units.
class CalculatorPanel : public QGroupBox {
    Q_OBJECT
  public:
    // Rows of facts, in the order of the scheme's calculator labels.
    enum Fact { DayOfWeek, WorkDay, WeekNumber, Month, Quarter, LeapYear, DayNumber, Julian };

    CalculatorPanel(const PickerScheme& scheme, const DateFunctions& functions,
                    const LocaleForms* locale, QWidget* parent);

    void applyScheme();
    void showDate(std::int32_t picked);
    QString fact(Fact fact) const;

    void setStart(std::int32_t day);
    void setEnd(std::int32_t day);
    std::int32_t start() const;
    std::int32_t end() const;
    void setUnits(SpanUnits units);
    // Recomputes the span figures from the dates and ticks.
    void recompute();
    const SpanFigures& figures() const { return figures_; }
    bool hasEditFocus() const;

  private:
    QDateEdit* dateEdit(const QString& name);

    const PickerScheme& scheme_;
    const DateFunctions& functions_;
    const LocaleForms* locale_;
    std::int32_t picked_ = 0;
    std::array<QLabel*, 8> factLabels_{};
    std::array<QLabel*, 8> factValues_{};
    QLabel* startLabel_ = nullptr;
    QLabel* endLabel_ = nullptr;
    QDateEdit* start_ = nullptr;
    QDateEdit* end_ = nullptr;
    QCheckBox* years_ = nullptr;
    QCheckBox* months_ = nullptr;
    QCheckBox* days_ = nullptr;
    QLabel* yearsFigure_ = nullptr;
    QLabel* monthsFigure_ = nullptr;
    QLabel* daysFigure_ = nullptr;
    SpanFigures figures_;
    bool updating_ = false;
};

}  // namespace kalendo
