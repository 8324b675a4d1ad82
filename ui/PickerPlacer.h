#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace tarvo::ui {

// Watches the application while the calendar picker runs and moves the picker's window, as it
// is shown, beside the field it fills (see PickerPlacement) instead of over the form.
class PickerPlacer : public QObject {
    Q_OBJECT
  public:
    explicit PickerPlacer(const QWidget* field);
    ~PickerPlacer() override;
    PickerPlacer(const PickerPlacer&) = delete;
    PickerPlacer& operator=(const PickerPlacer&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<const QWidget> field_;
};

}  // namespace tarvo::ui
