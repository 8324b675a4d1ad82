#pragma once

#include <QDialog>
#include <array>

class QLineEdit;

namespace kalendo {

class PickerScheme;

// "Monthly Images": a picture file per month, each with a browse button. OK writes the names
// into the current scheme record.
class ImagesDialog : public QDialog {
    Q_OBJECT
  public:
    ImagesDialog(const PickerScheme& scheme, QWidget* parent);

    QLineEdit* entry(int month) const { return entries_[static_cast<std::size_t>(month - 1)]; }
    void accept() override;

  private:
    void browse(int month);

    const PickerScheme& scheme_;
    std::array<QLineEdit*, 12> entries_{};
};

}  // namespace kalendo
