#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QWidget;

namespace tarvo {
class Preferences;
}

namespace tarvo::ui {

// Remembers where each window was, by its object name, in "tarvo.INI": a tracked window gets
// its placement back when it is first shown and saves it when it closes. The frame tracks its
// MDI children (their sub-window frames) itself; installed on the application, the keeper also
// tracks every named dialog and top-level window as it is first shown.
class PlacementKeeper : public QObject {
    Q_OBJECT
  public:
    explicit PlacementKeeper(const Preferences& preferences, QObject* parent = nullptr);

    // `frame` is what is moved and sized (a window, or the QMdiSubWindow around a child);
    // `name` the section it is kept under.
    void track(QWidget* frame, const QString& name);
    void restore(QWidget* frame, const QString& name) const;
    void save(QWidget* frame, const QString& name) const;
    // Saves every tracked window still open (the frame's closing step).
    void saveAll() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Tracked {
        QPointer<QWidget> frame;
        QString name;
        QRect normal;  // the last placement while neither maximised nor minimised
    };
    Tracked* find(const QObject* frame);
    const Tracked* find(const QObject* frame) const;
    void save(const Tracked& tracked) const;

    const Preferences& preferences_;
    QList<Tracked> tracked_;
};

}  // namespace tarvo::ui
