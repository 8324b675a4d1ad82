#pragma once

#include <QMainWindow>
#include <QPointer>

#include <filesystem>

#include "shell/windows/FrameWindows.h"
#include "shell/windows/SplashWindow.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;

namespace tarvo {
class AppContext;
}
namespace tarvo::ui {
class DatePicker;
class KeyHandler;
class PlacementKeeper;
}  // namespace tarvo::ui

namespace tarvo {

// `Main`: the application frame. Its menus and toolbar open every window of the program, each
// without waiting for it; child windows live in its MDI area and dialogs float above it.
class MainFrame : public QMainWindow {
    Q_OBJECT
  public:
    static constexpr const char* kTitle = "Merix Card Dealer.  V2.10L";

    MainFrame(AppContext& context, FrameWindows windows, ui::PlacementKeeper& placements,
              ui::KeyHandler& keys, QWidget* parent = nullptr);
    ~MainFrame() override;

    void showSplash();
    // Shown once in the hint panel, e.g. that the calendar library is missing.
    void tellOnce(const QString& text);
    void setCalendarState(const QString& text);

    QMdiArea* mdiArea() const { return area_; }
    QAction* action(const QString& objectName) const;
    SplashWindow* splash() const { return splash_; }
    QString panelText(int panel) const;  // 1..7

    // The data folder chosen through "Open Data Folder…" when the frame closed for it; empty
    // when the frame closed for good. Whoever runs the frame starts the program again there.
    const std::filesystem::path& switchTo() const { return switchTo_; }

    // Puts a window into the frame: a dialog is shown as one, anything else as a child
    // window. Its placement is remembered under its object name.
    void openWindow(QWidget* window);

  public slots:
    // Asks for another data folder (an existing one, or a new one after a question), remembers
    // it for the next start and closes the frame so that the program starts again there.
    void openDataFolder();
    void selectEvent();
    void categories();
    void defaultSettings();
    void labels();
    void fileManager();
    void about();
    void helpContents();
    void printSetup();
    void refreshClock();

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    QAction* command(const QString& name, const QString& text, const QString& hint,
                     void (MainFrame::*slot)(), bool available = true);
    void openFrom(const FrameWindows::Open& open);
    void closeSplash();
    void raiseOrOpen(const QString& objectName, const std::function<QWidget*()>& make);

    AppContext& context_;
    FrameWindows windows_;
    ui::PlacementKeeper& placements_;
    ui::KeyHandler& keys_;
    QMdiArea* area_;
    QList<QLabel*> panels_;
    QTimer* clock_;
    QPointer<SplashWindow> splash_;
    bool toldOnce_ = false;
    QString notice_;
    std::filesystem::path switchTo_;
};

}  // namespace tarvo
