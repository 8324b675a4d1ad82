#pragma once

#include <QWidget>

namespace tarvo {

// "SplishSplash": the picture and two lines shown as the frame opens. It closes itself after
// one second, on a click, when it loses the focus, or when the frame takes a command.
class SplashWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLifeMs = 1000;

    explicit SplashWindow(QWidget* frame);
    void showCentred();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
};

}  // namespace tarvo
