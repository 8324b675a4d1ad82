#pragma once

#include <QDialog>
#include <QHash>
#include <cstdint>
#include <vector>

#include "PickerMoves.h"
#include "PickerRequest.h"
#include "PickerScheme.h"
#include "StyleLayout.h"

class QBoxLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kalendo {

class CalculatorPanel;
class MonthView;

// The calendar picker window of one style: month grids, the navigation and paste buttons, the
// keys, and per style the range group, the month's picture or the date calculator. It closes
// with the picked date and a paste mode, or with nothing to paste.
class CalendarWindow : public QDialog {
    Q_OBJECT
  public:
    explicit CalendarWindow(const PickerRequest& request, QWidget* parent = nullptr);
    ~CalendarWindow() override;

    std::int32_t picked() const { return picked_; }
    void setPicked(std::int64_t day);
    void move(PickerMove move);
    // Closes with the picked date to paste in that mode.
    void finish(PasteMode mode);
    // Restores the starting date and closes with nothing to paste.
    void exitWithoutPaste();
    PickerOutcome outcome() const;

    const StyleLayout& layoutOfStyle() const { return layout_; }
    const PickerScheme& scheme() const { return scheme_; }
    const std::vector<MonthView*>& views() const { return views_; }
    CalculatorPanel* calculator() const { return calculator_; }
    QString heading() const;
    QString helpKeyword() const;
    void done(int result) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QPushButton* addButton(const QString& name, const QString& caption, const QString& tip);
    QBoxLayout* buildNavigation();
    QBoxLayout* buildActions(bool vertical);
    QWidget* buildGrids();
    QGroupBox* buildRangeGroup();
    void dayClicked(std::int32_t day);
    void recordRange(std::int32_t day);
    void copyDay();
    void pasteDay();
    void openOptions();
    void openImages();
    void openSchemeDialog(QDialog* dialog);
    void showHelp();
    void applyScheme();
    void refresh();
    void refreshPicture();

    PickerRequest request_;
    StyleLayout layout_;
    PickerScheme scheme_;
    std::int32_t start_ = 0;
    std::int32_t picked_ = 0;
    PasteMode mode_ = PasteMode::None;
    RangeSelection range_;
    WindowPlace place_;
    bool placed_ = false;

    std::vector<MonthView*> views_;
    QLabel* heading_ = nullptr;
    QLabel* todayText_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* rangeText_ = nullptr;
    QGroupBox* rangeGroup_ = nullptr;
    CalculatorPanel* calculator_ = nullptr;
};

}  // namespace kalendo
