#pragma once

#include <QObject>
#include <QStringList>

class QTimer;
class QWidget;

namespace kalendo {

// Drives a picker window for scripted checks (programs in other languages have no access to
// the window): the steps of KALENDO_TEST_PRESS, separated by ";", run one by one on a timer
// against the active modal window. A step presses the button with that accessible name,
// "key:<sequence>" types a key ("key:Ctrl+PgDown"), "grab:<file>" saves a picture of the
// window, "close" closes it as its close box does. Steps that find nothing are reported on standard
// error and skipped.
class AutoPress : public QObject {
    Q_OBJECT
  public:
    static constexpr const char* kVariable = "KALENDO_TEST_PRESS";

    AutoPress(const QString& script, QWidget* window);
    // Starts the steps of the variable's script, if it is set, for the window.
    static void attachFromEnvironment(QWidget* window);

  private:
    void step();

    QStringList steps_;
    QWidget* window_;
    QTimer* timer_;
};

}  // namespace kalendo
