#include "AutoPress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace kalendo {

namespace {

constexpr int kStepMs = 150;
constexpr int kLingerMs = 5000;

QWidget* target(QWidget* fallback) {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : fallback;
}

}  // namespace

AutoPress::AutoPress(const QString& script, QWidget* window)
    : QObject(window),
      steps_(script.split(QLatin1Char(';'), Qt::SkipEmptyParts)),
      window_(window),
      timer_(new QTimer(this)) {
    timer_->setInterval(kStepMs);
    connect(timer_, &QTimer::timeout, this, &AutoPress::step);
    timer_->start();
}

void AutoPress::attachFromEnvironment(QWidget* window) {
    const char* script = std::getenv(kVariable);
    if (script != nullptr && *script != '\0') {
        new AutoPress(QString::fromUtf8(script), window);
    }
}

void AutoPress::step() {
    if (steps_.isEmpty()) {
        // A script that leaves a window open closes it after a while, so a scripted run
        // never waits for a user.
        if (timer_->interval() != kLingerMs) {
            timer_->setInterval(kLingerMs);
            return;
        }
        target(window_)->close();
        return;
    }
    const QString action = steps_.takeFirst().trimmed();
    QWidget* window = target(window_);
    if (action.startsWith(QStringLiteral("key:"))) {
        const QKeySequence sequence = QKeySequence::fromString(action.mid(4));
        if (sequence.isEmpty()) {
            std::fprintf(stderr, "kalendo: no key %s\n", qPrintable(action));
            return;
        }
        const QKeyCombination combination = sequence[0];
        QWidget* receiver = window->focusWidget() != nullptr ? window->focusWidget() : window;
        QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
        QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers());
        QApplication::sendEvent(receiver, &press);
        QApplication::sendEvent(receiver, &release);
        return;
    }
    if (action.startsWith(QStringLiteral("grab:"))) {
        if (!window->grab().save(action.mid(5))) {
            std::fprintf(stderr, "kalendo: cannot save %s\n", qPrintable(action.mid(5)));
        }
        return;
    }
    if (action == QStringLiteral("close")) {
        window->close();
        return;
    }
    const auto buttons = window->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        if (button->accessibleName() == action && button->isVisible() && button->isEnabled()) {
            // Queued, so a button that opens a modal window does not hold up the next steps.
            QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
            return;
        }
    }
    std::fprintf(stderr, "kalendo: no button named %s\n", qPrintable(action));
}

}  // namespace kalendo
