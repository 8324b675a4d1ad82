#include "MonthView.h"

#include <QGridLayout>
#include <QLabel>

#include "DayCell.h"
#include "DayNumber.h"
#include "MonthGrid.h"
#include "SchemeColors.h"
#include "WorkingScheme.h"

namespace kalendo {

MonthView::MonthView(StyleLayout::DayNames dayNames, bool compact, bool withTitle, QWidget* parent)
    : QWidget(parent), dayNames_(dayNames) {
    auto* grid = new QGridLayout(this);
    grid->setSpacing(compact ? 0 : 1);
    grid->setContentsMargins(compact ? 2 : 4, compact ? 2 : 4, compact ? 2 : 4, compact ? 2 : 4);
    int row = 0;
    if (withTitle) {
        title_ = new QLabel(this);
        title_->setAlignment(Qt::AlignCenter);
        QFont font = title_->font();
        font.setBold(true);
        title_->setFont(font);
        grid->addWidget(title_, row++, 0, 1, 7);
    }
    for (int column = 0; column < 7; ++column) {
        auto* name = new QLabel(this);
        name->setAlignment(Qt::AlignCenter);
        if (dayNames_ == StyleLayout::DayNames::Full) {
            name->setContentsMargins(4, 0, 4, 0);
        }
        names_[static_cast<std::size_t>(column)] = name;
        grid->addWidget(name, row, column);
    }
    ++row;
    for (int index = 0; index < MonthGrid::kCells; ++index) {
        auto* cell = new DayCell(compact, this);
        cells_[static_cast<std::size_t>(index)] = cell;
        grid->addWidget(cell, row + index / 7, index % 7);
        connect(cell, &DayCell::clicked, this, [this, cell] {
            if (cell->dayOfMonth() > 0) {
                emit dayClicked(static_cast<std::int32_t>(first_ + cell->dayOfMonth() - 1));
            }
        });
        connect(cell, &DayCell::doubleClicked, this, [this, cell] {
            emit dayDoubleClicked(static_cast<std::int32_t>(first_ + cell->dayOfMonth() - 1));
        });
    }
    setAutoFillBackground(true);
}

void MonthView::setZoom(bool zoom) {
    for (DayCell* cell : cells_) {
        cell->setZoom(zoom);
    }
}

void MonthView::showMonth(std::int64_t day, const WorkingScheme& scheme, const SchemeColors& colors,
                          const Marks& marks) {
    const MonthGrid grid(day, scheme);
    first_ = dayNumber(grid.year(), grid.month(), 1);
    if (title_ != nullptr) {
        title_->setText(QString::fromStdString(scheme.monthLong(grid.month())));
    }
    QPalette viewPalette = palette();
    viewPalette.setColor(QPalette::Window, colors.calendar);
    setPalette(viewPalette);

    std::array<bool, 7> weekend{};
    for (int column = 1; column <= 7; ++column) {
        // Column 1 holds the scheme's first day; weekday 0 is Sunday, 6 Saturday.
        const int weekday = (scheme.firstDay() - 1 + column - 1) % 7;
        weekend[static_cast<std::size_t>(column - 1)] = weekday == 0 || weekday == 6;
        QLabel* name = names_[static_cast<std::size_t>(column - 1)];
        const std::string& text = dayNames_ == StyleLayout::DayNames::Full
                                      ? scheme.dayLongAt(column)
                                      : scheme.dayLetterAt(column);
        name->setText(QString::fromStdString(text));
        name->setAccessibleName(name->text());
        QPalette namePalette = name->palette();
        namePalette.setColor(QPalette::WindowText, weekend[static_cast<std::size_t>(column - 1)]
                                                       ? colors.weekend
                                                       : colors.dayNames);
        name->setPalette(namePalette);
    }
    for (int index = 1; index <= MonthGrid::kCells; ++index) {
        const int dayOfMonth = grid.dayAt(index);
        const std::int64_t date = first_ + dayOfMonth - 1;
        DayCell::Look look;
        look.picked = dayOfMonth > 0 && date == marks.picked;
        look.today = dayOfMonth > 0 && date == marks.today;
        look.background = look.today ? colors.currentDay : colors.calendar;
        look.text =
            weekend[static_cast<std::size_t>((index - 1) % 7)] ? colors.weekend : QColor(Qt::black);
        cell(index)->showDay(dayOfMonth, look);
    }
}

}  // namespace kalendo
