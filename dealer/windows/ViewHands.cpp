#include "dealer/windows/ViewHands.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

#include "data/Store.h"
#include "dealer/BoardText.h"
#include "dealer/DealLog.h"
#include "dealer/MachineCodes.h"
#include "dealer/SpokenHand.h"
#include "dealer/windows/CardTable.h"
#include "dealer/windows/CounterDisplay.h"
#include "dealer/windows/EventLoopDriver.h"
#include "dealer/windows/RepeatScreen.h"
#include "shell/AppContext.h"
#include "ui/Controls.h"
#include "ui/MessageBox.h"
#include "ui/OpenDialogs.h"

namespace tarvo {

namespace {

constexpr const char* kVirtualPort = "virtual";
constexpr const char* kOnVirtualMachine = "Virtual machine: ";
constexpr std::array<const char*, 4> kSeatNames{"North", "South", "West", "East"};

std::string trimmed(const std::string& text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

Store& openedStore(AppContext& context) {
    auto store = context.openStore();
    if (!store)
        throw std::runtime_error(store.error().text);
    return *store.value();
}

QLabel* label(const QString& text, QWidget* parent, int points = 0, bool bold = false) {
    auto* l = new QLabel(text, parent);
    if (points > 0 || bold) {
        QFont font = l->font();
        if (points > 0)
            font.setPointSize(points);
        font.setBold(bold);
        l->setFont(font);
    }
    return l;
}

// A message line keeps its size whatever it says, so the table never moves under it.
void fixLines(QLabel* line, int lines) {
    line->setWordWrap(lines > 1);
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    line->setFixedHeight(QFontMetrics(line->font()).lineSpacing() * lines + 4);
    line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(QString(caption).remove('&'));
    b->setAutoDefault(false);
    return b;
}

// A box of the machine conversation as the operator sees it: a stray "&" at the end of a
// caption ("Restart&") marks no key and is not shown.
ui::Message messageOf(const DialogRequest& dialog) {
    ui::Message message;
    message.title = dialog.title;
    message.text = dialog.text;
    message.icon = dialog.icon == DialogRequest::Icon::Warning ? ui::Message::Icon::Warning
                                                               : ui::Message::Icon::None;
    for (std::string caption : dialog.buttons) {
        while (!caption.empty() && caption.back() == '&')
            caption.pop_back();
        message.buttons += (message.buttons.empty() ? "" : "|") + caption;
    }
    message.defaultButton = dialog.defaultButton;
    return message;
}

}  // namespace

ViewHands::ViewHands(AppContext& context, std::int32_t event, QWidget* parent)
    : QWidget(parent),
      context_(context),
      event_(event),
      store_(&openedStore(context)),
      directory_(context.paths().userIni()) {
    setObjectName("ViewHands");
    showCaption();

    Config config = store_->config().fetch().value_or(Config{});
    std::string warning;
    settings_ = DealingSettings::fromConfig(config, context.paths().userIni(), &warning);
    settings_.barCoded = context.cardKind != 2;
    look_ = {settings_.smartSuitDisplay, context.showBacks, context.backDesign};

    // The lowest stored board: a set may start anywhere.
    std::optional<Hand> start = store_->hands().first(event);
    hasBoards_ = start.has_value();
    navigator_ =
        std::make_unique<HandTableNavigator>(store_->hands(), event, start.value_or(Hand{}));
    session_ = std::make_unique<DealSession>(settings_, *navigator_);
    serial_ = std::make_unique<SerialLayer>(ports_, monitor_, directory_,
                                            static_cast<PortReports&>(*this), context.pcmcia);
    driver_ = new EventLoopDriver(*serial_, *session_, static_cast<OperatorPanel&>(*this), this);
    connect(driver_, &EventLoopDriver::settled, this, &ViewHands::settled);

    buildControls();
    if (hasBoards_) {
        DrawHands();
    } else {
        showBoard();
    }
    updateControls();
    if (!warning.empty())
        ui::MessageBox::show(this, "Dealing Settings", warning);
    if (!hasBoards_) {
        ui::MessageBox::show(this, "No Boards",
                             "This event has no boards stored.|There is nothing to show or deal.");
    }
}

ViewHands::~ViewHands() {
    // Deleted with its owner and never closed: the machine still stops first.
    stopMidBoard();
    delete driver_;  // closes the port before the serial layer goes
    driver_ = nullptr;
    machine_.reset();
    context_.releaseStore();
}

void ViewHands::buildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(4);

    // Top: leave the window, the status line, the board.
    auto* top = new QHBoxLayout;
    close_ = button("Close", "CLOSE", this);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    top->addWidget(close_);
    status_ = label({}, this, 14, true);
    status_->setObjectName("MYMESSAGE");
    status_->setAccessibleDescription("Status");
    fixLines(status_, 2);
    top->addWidget(status_, 1);
    auto* boardGroup = new QGroupBox("Board", this);
    boardGroup->setAccessibleName("Board");
    auto* boardRow = new QHBoxLayout(boardGroup);
    boardRow->setContentsMargins(6, 2, 6, 2);
    handNumber_ = label({}, boardGroup, 14, true);
    dealer_ = label({}, boardGroup, 14, true);
    vul_ = label({}, boardGroup, 14, true);
    for (auto [caption, value, name] :
         {std::tuple{"Hand:", handNumber_, "HAN:NUMBER"},
          std::tuple{"Dealer:", dealer_, "HAN:DEALER"}, std::tuple{"Vul.:", vul_, "HAN:VUL"}}) {
        QLabel* captionLabel = label(caption, boardGroup, 14);
        boardRow->addWidget(captionLabel);
        value->setObjectName(name);
        ui::linkCaption(captionLabel, value);
        value->setMinimumWidth(QFontMetrics(value->font()).horizontalAdvance("N/S "));
        boardRow->addWidget(value);
    }
    top->addWidget(boardGroup);
    outer->addLayout(top);

    // The table, with the board number large in its middle.
    table_ = new CardTable(this);
    // Between the hands: the seats as a compass round the board number.
    auto* centre = new QWidget;
    auto* compass = new QGridLayout(centre);
    compass->setContentsMargins(0, 0, 0, 0);
    auto* numberColumn = new QVBoxLayout;
    auto* caption = label("Board Number", centre, 16, true);
    boardNumber_ = label({}, centre, 60, true);
    boardNumber_->setObjectName("HAN:NUMBER:2");
    ui::linkCaption(caption, boardNumber_);
    for (QLabel* l : {caption, boardNumber_}) {
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet("color: white;");
        numberColumn->addWidget(l);
    }
    compass->addLayout(numberColumn, 1, 1);
    const std::array<std::pair<int, int>, 4> seatCells{{{0, 1}, {2, 1}, {1, 0}, {1, 2}}};
    for (std::size_t i = 0; i < 4; ++i) {
        seatLabels_[i] = label(kSeatNames[i], centre, 18, true);
        seatLabels_[i]->setAlignment(Qt::AlignCenter);
        compass->addWidget(seatLabels_[i], seatCells[i].first, seatCells[i].second);
    }
    table_->setCentreWidget(centre);
    outer->addWidget(table_, 1);

    // Bottom: navigation, the status line again and the summary, dealing, the counters.
    auto* bottom = new QHBoxLayout;
    auto* navigate = new QGroupBox("Navigate Hands", this);
    navigate->setAccessibleName("Navigate Hands");
    auto* navGrid = new QGridLayout(navigate);
    next_ = button("&Next", "BUTTONNEXT", navigate);
    first_ = button("&First", "BUTTONFIRST", navigate);
    previous_ = button("&Previous", "BUTTONPEVIOUS", navigate);
    last_ = button("&Last", "BUTTONLAST", navigate);
    navGrid->addWidget(next_, 0, 0);
    navGrid->addWidget(first_, 0, 1);
    navGrid->addWidget(previous_, 1, 0);
    navGrid->addWidget(last_, 1, 1);
    connect(next_, &QPushButton::clicked, this, &ViewHands::NextBoard);
    connect(first_, &QPushButton::clicked, this, &ViewHands::FirstBoard);
    connect(previous_, &QPushButton::clicked, this, &ViewHands::PreviousBoard);
    connect(last_, &QPushButton::clicked, this, &ViewHands::LastBoard);
    bottom->addWidget(navigate);

    auto* messages = new QVBoxLayout;
    status2_ = label({}, this, 12, true);
    status2_->setObjectName("MYMESSAGE:2");
    status2_->setAccessibleDescription("Status");
    fixLines(status2_, 2);
    summary_ = label({}, this, 12);
    summary_->setObjectName("L:OTHERMESSAGE");
    summary_->setAccessibleDescription("Summary");
    fixLines(summary_, 1);
    messages->addWidget(status2_);
    messages->addWidget(summary_);
    bottom->addLayout(messages, 1);

    auto* deal = new QGroupBox("Deal Cards", this);
    deal->setAccessibleName("Deal Cards");
    auto* dealColumn = new QVBoxLayout(deal);
    fromHere_ = button("from &Here", "BUTTONDEALFROMHERE", deal);
    oneOnly_ = button("&One only", "BUTTONDEALONE", deal);
    virtual_ = button("Virtual &Machine", "BUTTONVIRTUAL", deal);
    virtual_->setToolTip("Deal against a virtual machine, with no hardware");
    for (QPushButton* b : {fromHere_, oneOnly_, virtual_})
        dealColumn->addWidget(b);
    connect(fromHere_, &QPushButton::clicked, this, &ViewHands::DealFromHere);
    connect(oneOnly_, &QPushButton::clicked, this, &ViewHands::DealOneOnly);
    connect(virtual_, &QPushButton::clicked, this,
            [this] { startVirtualMachine(VirtualMachineOptions{}); });
    bottom->addWidget(deal);

    auto* counterGroup = new QGroupBox("Card Counter", this);
    counterGroup->setAccessibleName("Card Counter");
    auto* counterGrid = new QGridLayout(counterGroup);
    const std::array<const char*, 4> names{"N", "S", "W", "E"};
    for (std::size_t i = 0; i < 4; ++i) {
        QLabel* seat = label(kSeatNames[i], counterGroup, 12);
        counterGrid->addWidget(seat, 0, static_cast<int>(i));
        counters_[i] = new CounterDisplay(counterGroup);
        counters_[i]->setObjectName(names[i]);
        ui::linkCaption(seat, counters_[i]);
        counterGrid->addWidget(counters_[i], 1, static_cast<int>(i));
    }
    bottom->addWidget(counterGroup);
    outer->addLayout(bottom);
}

QString ViewHands::status() const {
    return status_->text();
}

void ViewHands::DrawHands() {
    driver_->apply(session_->DrawHands());
}

void ViewHands::NextBoard() {
    if (!session_->busy())
        driver_->apply(session_->NextBoard());
}

void ViewHands::PreviousBoard() {
    if (!session_->busy())
        driver_->apply(session_->PreviousBoard());
}

void ViewHands::FirstBoard() {
    if (!session_->busy())
        driver_->apply(session_->FirstBoard());
}

void ViewHands::LastBoard() {
    if (!session_->busy())
        driver_->apply(session_->LastBoard());
}

// The hands, pocket table and board texts of the board now current.
void ViewHands::showBoard() {
    const Hand& hand = navigator_->current();
    table_->setCards(hasBoards_ ? HandLayout::place(hand, look_) : std::vector<CardPlacement>{});
    QString number = hasBoards_ ? QString::number(hand.number) : QString();
    handNumber_->setText(number);
    boardNumber_->setText(number);
    dealer_->setText(QString::fromStdString(hand.dealer));
    vul_->setText(QString::fromStdString(hand.vul));
    // The dealer's seat stands out in yellow. A screen reader hears each seat's cards with it.
    QStringList spokenHands;
    for (std::size_t i = 0; i < 4; ++i) {
        bool deals = hasBoards_ && hand.dealer == std::string(1, kSeatNames[i][0]);
        seatLabels_[i]->setText(QString(kSeatNames[i]) + (deals ? "\n(dealer)" : ""));
        seatLabels_[i]->setStyleSheet(deals ? "color: #ffe040;" : "color: white;");
        QString spoken = hasBoards_ ? QString::fromStdString(spokenHand(hand, kRecordSeatOrder[i]))
                                    : QString(kSeatNames[i]);
        if (deals)
            spoken.insert(spoken.indexOf(':'), " (dealer)");
        seatLabels_[i]->setAccessibleName(spoken);
        spokenHands.append(spoken);
    }
    table_->setAccessibleDescription(spokenHands.join(". "));
}

bool ViewHands::screenedForRepeats() {
    // Once a window: the set it shows does not change under it.
    if (!repeatsScreened_)
        repeatsScreened_ = screenRepeatsAsking(*store_, event_, this);
    return repeatsScreened_;
}

void ViewHands::prepareToDeal() {
    if (!machine_ && directory_.devicePath(settings_.serialPort) == kVirtualPort)
        startVirtualMachine(VirtualMachineOptions{});
    // The pocket codes come from the board shown, rebuilt now.
    DrawHands();
    announced_->store(board().number);
    miscounted_.reset();
}

void ViewHands::DealFromHere() {
    if (!hasBoards_ || session_->busy() || !screenedForRepeats())
        return;
    prepareToDeal();
    runStarted_ = true;
    wasBusy_ = true;  // a deal that ends at once still ends: dealingEnded follows
    runDealt_.clear();
    runMiscounted_ = false;
    driver_->apply(session_->DealFromHere(DealerClock::now()));
}

void ViewHands::DealOneOnly() {
    if (!hasBoards_ || session_->busy() || !screenedForRepeats())
        return;
    prepareToDeal();
    runStarted_ = false;
    wasBusy_ = true;
    driver_->apply(session_->DealOneOnly(DealerClock::now()));
}

void ViewHands::startVirtualMachine(VirtualMachineOptions options) {
    if (session_->busy())
        return;
    // The port this window may hold belongs to the machine being replaced.
    driver_->apply(session_->closeWindow());
    driver_->closePort();
    machine_.reset();
    for (const Hand& hand : store_->hands().ofEvent(event_))
        options.expected.push_back({hand.number, PocketTable::fromHand(hand, false)});
    options.announced = announced_;
    try {
        machine_ = std::make_unique<VirtualMachineThread>(std::move(options));
    } catch (const std::runtime_error& e) {
        ui::MessageBox::show(this, "Virtual Machine",
                             std::string("The virtual machine cannot start: ") + e.what());
        return;
    }
    if (settings_.serialPort < 1 || settings_.serialPort > 4)
        settings_.serialPort = 1;
    directory_.assign(settings_.serialPort, machine_->devicePath());
    showCaption();
    summaryChanged(summaryText_);
    showMachineStatus("ready on " + machine_->devicePath() + " (Com" +
                      std::to_string(settings_.serialPort) + ")");
    updateControls();
}

void ViewHands::showMachineStatus(const std::string& text) {
    statusChanged(text);
}

void ViewHands::showCaption() {
    setWindowTitle(QString::fromStdString("View & Deal Hands for " + trimmed(context_.eventName) +
                                          (machine_ ? " - on the Virtual Machine" : "")));
}

QString ViewHands::shownLine(const std::string& text) const {
    const auto start = text.find_first_not_of(' ');
    if (!machine_ || start == std::string::npos)
        return QString::fromStdString(text);
    return QString::fromLatin1(kOnVirtualMachine) + QString::fromStdString(text.substr(start));
}

// Mid-board the machine is told to stop before the port goes; the board stays not dealt.
void ViewHands::stopMidBoard() {
    if (driver_ && session_->busy() && session_->deadline())
        driver_->send(CmdStop);
}

// A board the machine calls finished must hold 13 cards in every pocket; otherwise it has not
// been dealt as stored, whatever the machine says, and counts as a failed board.
void ViewHands::failMiscountedBoard(int number) {
    runMiscounted_ = true;
    driver_->send(CmdStop);
    if (session_->busy())
        driver_->apply(session_->stopRequested(DealerClock::now()));
    if (runStarted_)
        driver_->apply(session_->closeWindow());
    if (navigator_->current().number != number)
        driver_->apply(session_->PreviousBoard());
    statusChanged("Hand # " + boardNumberText(number) +
                  " was not dealt as stored: the pockets do not hold 13 cards each. You'll have "
                  "to redeal this hand");
}

void ViewHands::settled() {
    if (failingBoard_)
        return;
    if (miscounted_) {
        int number = *miscounted_;
        miscounted_.reset();
        failingBoard_ = true;
        failMiscountedBoard(number);
        failingBoard_ = false;
    }
    updateControls();
}

void ViewHands::updateControls() {
    const bool busy = session_->busy();
    for (QPushButton* b : {next_, first_, previous_, last_, fromHere_, oneOnly_})
        b->setEnabled(hasBoards_ && !busy);
    virtual_->setEnabled(hasBoards_ && !busy);
    if (wasBusy_ && !busy) {
        // A whole run on the virtual machine ends with a summary that names it.
        if (runStarted_ && machine_ && session_->outcome() == DealSession::Outcome::Dealt &&
            !runMiscounted_ && !runDealt_.empty()) {
            summary_->setText(shownLine(std::to_string(runDealt_.size()) + " boards dealt, " +
                                        std::to_string(runDealt_.front()) + " to " +
                                        std::to_string(runDealt_.back())));
        }
        emit dealingEnded();
    }
    wasBusy_ = busy;
}

bool ViewHands::waitingBetweenBoards() const {
    // Dealing a board always runs against a time limit (the ready wait or the silence limit);
    // the wait for the next card box has none. A box the driver is showing is modal.
    return session_->busy() && !session_->deadline() && !driver_->inDialog();
}

void ViewHands::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Esc stops a run while it waits between boards; at any other time it does nothing,
        // and it never closes the window.
        if (waitingBetweenBoards())
            driver_->apply(session_->stopRequested(DealerClock::now()));
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ViewHands::closeEvent(QCloseEvent* event) {
    if (driver_->inDialog()) {
        // A machine box is open, its loop on the stack: the machine stops now, the box goes
        // without its answer reaching the machine, and the window closes once it has returned.
        if (session_->busy())
            driver_->send(CmdStop);
        driver_->abandon();
        ui::rejectOpenDialogs(this);
        event->ignore();
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    stopMidBoard();
    driver_->apply(session_->closeWindow());
    driver_->closePort();
    event->accept();
}

void ViewHands::statusChanged(const std::string& text) {
    // The machine conversation restates its status on every reply; only a change is shown.
    statusText_ = text;
    QString shown = shownLine(text);
    if (shown == status_->text())
        return;
    status_->setText(shown);
    status2_->setText(shown);
}

void ViewHands::summaryChanged(const std::string& text) {
    summaryText_ = text;
    summary_->setText(shownLine(text));
}

void ViewHands::counterChanged(Seat seat, int value) {
    counters_[static_cast<std::size_t>(seat)]->setValue(value);
}

void ViewHands::boardShown(int number) {
    announced_->store(number);
    showBoard();
}

void ViewHands::boardEnded(int, bool) {
    // Judged in boardRecorded, from the counters as they stood when the board ended: by the
    // time the effect is applied, the session may already have started the next board.
}

void ViewHands::boardRecorded(const BoardEnded& ended) {
    const bool thirteenEach = std::all_of(ended.counters.begin(), ended.counters.end(),
                                          [](int count) { return count == 13; });
    if (ended.dealt && !thirteenEach)
        miscounted_ = ended.number;
    else if (ended.dealt && runStarted_)
        runDealt_.push_back(ended.number);
    Hand hand;
    hand.event = event_;
    if (auto stored = store_->hands().fetch(event_, ended.number))
        hand = *stored;
    Status written = DealLog(context_.paths().dataFolder)
                         .append(DealLogEntry::of(ended, hand, onVirtualMachine(),
                                                  std::chrono::system_clock::now()));
    if (!written && !logFailed_) {
        logFailed_ = true;
        ui::MessageBox::show(this, "Deal Log", written.error().text);
    }
}

int ViewHands::ask(const DialogRequest& dialog) {
    // Closing a box without a button counts as its default button.
    int button = ui::MessageBox::show(this, messageOf(dialog));
    if (button < 1 || button > static_cast<int>(dialog.buttons.size()))
        button = dialog.defaultButton;
    return button;
}

void ViewHands::errorBox(const std::string& title, const std::string& text) {
    ui::MessageBox::show(this, title, text);
}

void ViewHands::diagnosticStop(const std::string& text) {
    ui::MessageBox::show(this, "Diagnostic", text);
}

}  // namespace tarvo
