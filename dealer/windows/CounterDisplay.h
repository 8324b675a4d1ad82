#pragma once

#include <QLabel>
#include <QStaticText>

#include <map>

namespace tarvo {

// A card counter of the dealing window: two digits, large, of fixed size and opaque, painted
// from prepared text so a new count every few milliseconds costs next to nothing.
class CounterDisplay : public QLabel {
    Q_OBJECT

  public:
    explicit CounterDisplay(QWidget* parent = nullptr);

    void setValue(int value);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::map<QString, QStaticText> prepared_;
};

}  // namespace tarvo
