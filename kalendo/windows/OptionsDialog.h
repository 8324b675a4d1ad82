#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QFrame;
class QListWidget;

namespace kalendo {

class PickerScheme;
struct SchemeRecord;

// "Calendar Options": the first day of the week, the work days and the colour scheme (chosen
// from the schemes of the file, previewed when chosen). OK writes the current scheme record
// back with the chosen scheme's colours and wallpaper; Cancel writes nothing.
class OptionsDialog : public QDialog {
    Q_OBJECT
  public:
    OptionsDialog(const PickerScheme& scheme, QWidget* parent);

    QComboBox* firstDayBox() const { return firstDay_; }
    QCheckBox* workDayBox(int sundayFirst) const {
        return workDays_[static_cast<std::size_t>(sundayFirst)];
    }
    QListWidget* schemeList() const { return schemes_; }
    QFrame* preview() const { return preview_; }
    // The record OK writes.
    SchemeRecord chosenRecord() const;

    void accept() override;

  private:
    void showPreview();
    std::int32_t chosenScheme() const;

    const PickerScheme& scheme_;
    QComboBox* firstDay_ = nullptr;
    std::array<QCheckBox*, 7> workDays_{};
    QListWidget* schemes_ = nullptr;
    QFrame* preview_ = nullptr;
};

}  // namespace kalendo
