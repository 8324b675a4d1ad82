#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "StyleLayout.h"

class QLabel;

namespace kalendo {

class DayCell;
class WorkingScheme;
struct SchemeColors;

// A month as six rows of seven day cells under the seven day names, column 1 being the
// scheme's first day of the week; the Saturday and Sunday columns in the weekend colour.
class MonthView : public QWidget {
    Q_OBJECT
  public:
    MonthView(StyleLayout::DayNames dayNames, bool compact, bool withTitle, QWidget* parent);

    struct Marks {
        std::int32_t picked = 0;
        std::int32_t today = 0;
    };
    // Shows the month holding `day`.
    void showMonth(std::int64_t day, const WorkingScheme& scheme, const SchemeColors& colors,
                   const Marks& marks);

    void setZoom(bool zoom);
    DayCell* cell(int index) const { return cells_[static_cast<std::size_t>(index - 1)]; }
    QLabel* dayName(int column) const { return names_[static_cast<std::size_t>(column - 1)]; }
    std::int64_t firstOfMonth() const { return first_; }

  signals:
    void dayClicked(std::int32_t day);
    void dayDoubleClicked(std::int32_t day);

  private:
    StyleLayout::DayNames dayNames_;
    QLabel* title_ = nullptr;
    std::array<QLabel*, 7> names_{};
    std::array<DayCell*, 42> cells_{};
    std::int64_t first_ = 0;
};

}  // namespace kalendo
