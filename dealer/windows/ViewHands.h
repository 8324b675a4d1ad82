#pragma once

#include <atomic>

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "dealer/DealSession.h"
#include "dealer/DealingSettings.h"
#include "dealer/HandLayout.h"
#include "dealer/HandTableNavigator.h"
#include "dealer/MonitorChannel.h"
#include "dealer/OperatorPanel.h"
#include "dealer/PortReports.h"
#include "dealer/PortTable.h"
#include "dealer/SerialLayer.h"
#include "dealer/SystemPortDirectory.h"
#include "dealer/VirtualMachineThread.h"

class QLabel;
class QPushButton;

namespace tarvo {

class AppContext;
class CardTable;
class CounterDisplay;
class EventLoopDriver;
class Store;

// "View & Deal Hands": one event's boards on a green table, stepped through with the navigation
// buttons and dealt on the machine one board at a time or from the shown board to the end. The
// machine is driven from the event loop; the window holds its own pocket table, counters and
// port, so nothing another window does changes what it sends.
class ViewHands : public QWidget, private OperatorPanel, private PortReports {
    Q_OBJECT

  public:
    // Opens on the lowest stored board of `event`, which PrepareEvent has made the current event.
    ViewHands(AppContext& context, std::int32_t event, QWidget* parent = nullptr);
    ~ViewHands() override;

    void DrawHands();
    void NextBoard();
    void PreviousBoard();
    void FirstBoard();
    void LastBoard();
    void DealFromHere();
    void DealOneOnly();

    // Deals against a virtual machine on a pseudo-terminal from now on, for a demonstration or
    // when the settings' port is mapped to "virtual". It checks every board it is sent against
    // the event's stored boards.
    void startVirtualMachine(VirtualMachineOptions options);
    const VirtualMachineThread* virtualMachine() const { return machine_.get(); }
    bool onVirtualMachine() const { return machine_ != nullptr; }

    bool hasBoards() const { return hasBoards_; }
    bool dealing() const { return session_->busy(); }
    const Hand& board() const { return navigator_->current(); }
    const DealSession& session() const { return *session_; }
    const CardTable& table() const { return *table_; }
    // The status line as shown (it appears twice).
    QString status() const;

  signals:
    // A deal or a run has ended and the window is idle again.
    void dealingEnded();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // OperatorPanel
    void statusChanged(const std::string& text) override;
    void summaryChanged(const std::string& text) override;
    void counterChanged(Seat seat, int value) override;
    void boardShown(int number) override;
    void boardEnded(int number, bool dealt) override;
    void boardRecorded(const BoardEnded& ended) override;
    int ask(const DialogRequest& dialog) override;
    // PortReports
    void errorBox(const std::string& title, const std::string& text) override;
    void diagnosticStop(const std::string& text) override;

    void buildControls();
    void showBoard();
    void settled();
    void updateControls();
    void prepareToDeal();
    bool screenedForRepeats();
    void failMiscountedBoard(int number);
    bool waitingBetweenBoards() const;
    void showMachineStatus(const std::string& text);
    void showCaption();
    // A message line as shown: on a virtual machine every line says so.
    QString shownLine(const std::string& text) const;
    void stopMidBoard();

    AppContext& context_;
    std::int32_t event_;
    Store* store_ = nullptr;
    bool hasBoards_ = false;
    bool runStarted_ = false;
    bool wasBusy_ = false;
    bool failingBoard_ = false;
    std::optional<int> miscounted_;
    std::string statusText_;
    std::string summaryText_;
    std::vector<int> runDealt_;  // the boards the current run has dealt
    bool runMiscounted_ = false;
    bool repeatsScreened_ = false;
    bool logFailed_ = false;  // the deal log's failure is told once
    DealingSettings settings_;
    HandLayout::Look look_;
    std::unique_ptr<HandTableNavigator> navigator_;
    std::unique_ptr<DealSession> session_;
    PortTable ports_;
    MonitorChannel monitor_;
    SystemPortDirectory directory_;
    std::unique_ptr<SerialLayer> serial_;
    std::unique_ptr<VirtualMachineThread> machine_;
    // The board this window sends next, told to its own virtual machine.
    std::shared_ptr<std::atomic<int>> announced_ = std::make_shared<std::atomic<int>>(0);
    EventLoopDriver* driver_ = nullptr;

    CardTable* table_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* status2_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* handNumber_ = nullptr;
    QLabel* boardNumber_ = nullptr;
    QLabel* dealer_ = nullptr;
    QLabel* vul_ = nullptr;
    std::array<CounterDisplay*, 4> counters_{};
    std::array<QLabel*, 4> seatLabels_{};
    QPushButton* close_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* last_ = nullptr;
    QPushButton* fromHere_ = nullptr;
    QPushButton* oneOnly_ = nullptr;
    QPushButton* virtual_ = nullptr;
};

}  // namespace tarvo
