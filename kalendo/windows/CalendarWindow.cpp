#include "CalendarWindow.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <charconv>

#include "CalculatorPanel.h"
#include "DayCell.h"
#include "DayNumber.h"
#include "HelpKeyword.h"
#include "ImagesDialog.h"
#include "LocaleForms.h"
#include "MonthView.h"
#include "Notice.h"
#include "OptionsDialog.h"
#include "Text.h"

namespace kalendo {

namespace {

const char* const kHelpTitle = "Merix Software:Add Help ID";

QString shortDate(const LocaleForms* locale, std::int32_t day) {
    if (day <= 0) {
        return {};
    }
    return locale != nullptr ? QString::fromStdString(locale->shortDate(day))
                             : QString::number(day);
}

}  // namespace

CalendarWindow::CalendarWindow(const PickerRequest& request, QWidget* parent)
    : QDialog(parent),
      request_(request),
      layout_(StyleLayout::forStyle(request.style)),
      scheme_(request.schemePath, request.schemeNumber),
      start_(clampPickable(request.start)),
      picked_(start_),
      range_(request.range),
      place_(request.place) {
    setObjectName(QStringLiteral("Kalendo%1").arg(layout_.style));
    setWindowTitle(request_.caption.empty() ? QStringLiteral("Kalendo")
                                            : QString::fromStdString(request_.caption));
    setAccessibleName(windowTitle());
    // The calling program's help key reads the window's keyword from here.
    if (const QString keyword = helpKeyword(); !keyword.isEmpty()) {
        setProperty("helpKeyword", keyword);
    }
    range_.current = 1;
    layout_.rangeGroup = layout_.rangeGroup && range_.limit == 1;
    layout_.insertButtons = layout_.insertButtons && request_.returnsText;

    auto* root = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    heading_->setAlignment(Qt::AlignCenter);
    QFont headingFont = heading_->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * (layout_.compact ? 1.1 : 1.4));
    heading_->setFont(headingFont);
    root->addWidget(heading_);
    root->addLayout(buildNavigation());

    auto* body = new QHBoxLayout;
    QWidget* grids = buildGrids();
    const bool side = layout_.arrangement != StyleLayout::Arrangement::ButtonsBelow;
    if (layout_.arrangement == StyleLayout::Arrangement::ButtonsLeft) {
        body->addLayout(buildActions(true));
    }
    if (layout_.picture && layout_.months == 1) {
        body->addWidget(picture_);
    }
    body->addWidget(grids, 1);
    if (layout_.picture && layout_.months != 1) {
        body->addWidget(picture_);
    }
    if (layout_.arrangement == StyleLayout::Arrangement::ButtonsRight) {
        body->addLayout(buildActions(true));
    }
    if (layout_.calculator) {
        calculator_ = new CalculatorPanel(scheme_, *request_.functions, request_.locale, this);
        body->addWidget(calculator_);
    }
    root->addLayout(body, 1);
    if (!side) {
        root->addLayout(buildActions(false));
    }
    if (layout_.todayText) {
        todayText_ = new QLabel(shortDate(request_.locale, request_.today), this);
        todayText_->setAlignment(Qt::AlignCenter);
        todayText_->setAccessibleName(todayText_->text());
        root->addWidget(todayText_);
    }
    if (layout_.rangeGroup) {
        root->addWidget(buildRangeGroup());
    }
    if (layout_.zoomCursor) {
        for (MonthView* view : views_) {
            view->setZoom(true);
        }
    }
    applyScheme();
}

CalendarWindow::~CalendarWindow() = default;

QPushButton* CalendarWindow::addButton(const QString& name, const QString& caption,
                                       const QString& tip) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip.isEmpty() ? name : tip);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

QBoxLayout* CalendarWindow::buildNavigation() {
    auto* row = new QHBoxLayout;
    const SchemeRecord& r = scheme_.record();
    auto navigate = [this, row](const char* name, const QString& caption, const std::string& tip,
                                PickerMove step) {
        QPushButton* button = addButton(QString::fromUtf8(name), caption, scheme_.text(tip, name));
        connect(button, &QPushButton::clicked, this, [this, step] { move(step); });
        row->addWidget(button);
    };
    if (layout_.yearButtons) {
        navigate("Previous Year", QStringLiteral("\u00AB"), r.prevYear, PickerMove::PreviousYear);
    }
    if (layout_.monthButtons) {
        navigate("Previous Month", QStringLiteral("\u2039"), r.prevMonth,
                 PickerMove::PreviousMonth);
    }
    navigate("Today", scheme_.text(r.selectToday, "Today"), r.selectToday, PickerMove::Today);
    if (layout_.monthButtons) {
        navigate("Next Month", QStringLiteral("\u203A"), r.nextMonth, PickerMove::NextMonth);
    }
    if (layout_.yearButtons) {
        navigate("Next Year", QStringLiteral("\u00BB"), r.nextYear, PickerMove::NextYear);
    }
    return row;
}

QBoxLayout* CalendarWindow::buildActions(bool vertical) {
    auto* box = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    const SchemeRecord& r = scheme_.record();
    auto action = [this, box](const char* name, const char* caption, const std::string& tip,
                              PasteMode mode) {
        QPushButton* button =
            addButton(QString::fromUtf8(name), tr(caption), scheme_.text(tip, name));
        connect(button, &QPushButton::clicked, this, [this, mode] { finish(mode); });
        box->addWidget(button);
    };
    if (layout_.pasteButton) {
        action("Paste and exit", "&Paste", r.pasteExit, PasteMode::Replace);
    }
    if (layout_.insertButtons) {
        action("Insert at beginning", "Insert at &beginning", r.insertBeg, PasteMode::AtBeginning);
        action("Insert at cursor", "Insert at &cursor", r.insertPoint, PasteMode::AtCursor);
        action("Insert at end", "Insert at &end", r.insertEnd, PasteMode::AtEnd);
    }
    if (layout_.picture) {
        QPushButton* images = addButton(QStringLiteral("Calendar Images"),
                                        scheme_.text(r.selectPictures, "Calendar Images"),
                                        scheme_.text(r.selectPic, "Calendar Images"));
        images->setAccessibleName(QStringLiteral("Calendar Images"));
        connect(images, &QPushButton::clicked, this, &CalendarWindow::openImages);
        box->addWidget(images);
    }
    if (r.displayOptions != 0) {
        QPushButton* options = addButton(QStringLiteral("Options"), tr("&Options..."),
                                         scheme_.text(r.optionsButtonToolTip, "Options"));
        connect(options, &QPushButton::clicked, this, &CalendarWindow::openOptions);
        box->addWidget(options);
    }
    if (layout_.exitButton) {
        QPushButton* exit = addButton(QStringLiteral("Exit do not paste"), tr("E&xit"),
                                      scheme_.text(r.noPasteExit, "Exit do not paste"));
        connect(exit, &QPushButton::clicked, this, &CalendarWindow::exitWithoutPaste);
        box->addWidget(exit);
    }
    if (vertical) {
        box->addStretch(1);
    }
    return box;
}

QWidget* CalendarWindow::buildGrids() {
    auto* holder = new QWidget(this);
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    const int columns = layout_.months == 12 ? 4 : layout_.months;
    for (int index = 0; index < layout_.months; ++index) {
        auto* view = new MonthView(layout_.dayNames, layout_.compact, layout_.months > 1, holder);
        views_.push_back(view);
        grid->addWidget(view, index / columns, index % columns);
        connect(view, &MonthView::dayClicked, this, &CalendarWindow::dayClicked);
        connect(view, &MonthView::dayDoubleClicked, this, [this](std::int32_t day) {
            setPicked(day);
            finish(PasteMode::Replace);
        });
    }
    views_.front()->setFocusPolicy(Qt::StrongFocus);
    if (layout_.picture) {
        picture_ = new QLabel(this);
        picture_->setFixedSize(layout_.months == 1 ? QSize(180, 200) : QSize(200, 160));
        picture_->setAlignment(Qt::AlignCenter);
        picture_->setAccessibleName(QStringLiteral("Month picture"));
    }
    return holder;
}

QGroupBox* CalendarWindow::buildRangeGroup() {
    rangeGroup_ = new QGroupBox(tr("Range"), this);
    auto* row = new QHBoxLayout(rangeGroup_);
    QPushButton* from = addButton(QStringLiteral("From"), tr("From"), QStringLiteral("From"));
    QPushButton* to = addButton(QStringLiteral("To"), tr("To"), QStringLiteral("To"));
    from->setCheckable(true);
    to->setCheckable(true);
    from->setAutoExclusive(true);
    to->setAutoExclusive(true);
    from->setChecked(true);
    connect(from, &QPushButton::clicked, this, [this] { range_.current = 1; });
    connect(to, &QPushButton::clicked, this, [this] { range_.current = 2; });
    rangeText_ = new QLabel(rangeGroup_);
    rangeText_->setMinimumWidth(180);
    rangeText_->setAccessibleName(QStringLiteral("Range"));
    row->addWidget(from);
    row->addWidget(to);
    row->addWidget(rangeText_, 1);
    return rangeGroup_;
}

void CalendarWindow::setPicked(std::int64_t day) {
    picked_ = clampPickable(day);
    refresh();
}

void CalendarWindow::move(PickerMove step) {
    setPicked(applyMove(step, picked_, scheme_.working(), request_.today));
}

void CalendarWindow::done(int result) {
    if (isVisible()) {
        place_ = {x(), y()};
    }
    QDialog::done(result);
}

void CalendarWindow::finish(PasteMode mode) {
    mode_ = mode;
    accept();
}

void CalendarWindow::exitWithoutPaste() {
    picked_ = start_;
    mode_ = PasteMode::None;
    reject();
}

PickerOutcome CalendarWindow::outcome() const {
    PickerOutcome result;
    result.day = picked_;
    result.mode = result.day > 0 ? mode_ : PasteMode::None;
    result.range = range_;
    result.place = place_;
    return result;
}

void CalendarWindow::dayClicked(std::int32_t day) {
    recordRange(day);
    setPicked(day);
}

void CalendarWindow::recordRange(std::int32_t day) {
    if (range_.limit == 1 && range_.current == 2) {
        range_.to = day;
        range_.current = 1;
    } else {
        range_.from = day;
        if (range_.limit == 1) {
            range_.current = 2;
        }
    }
    QString text = shortDate(request_.locale, range_.from);
    if (range_.to > 0) {
        text += QStringLiteral(" - ") + shortDate(request_.locale, range_.to);
    }
    range_.text = text.toStdString();
    if (rangeGroup_ != nullptr) {
        findChild<QPushButton*>(QStringLiteral("From"))->setChecked(range_.current == 1);
        findChild<QPushButton*>(QStringLiteral("To"))->setChecked(range_.current == 2);
    }
}

void CalendarWindow::copyDay() {
    QGuiApplication::clipboard()->setText(QString::number(picked_));
}

void CalendarWindow::pasteDay() {
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    bool ok = false;
    const qlonglong day = text.toLongLong(&ok);
    if (!ok || day <= 0) {
        QApplication::beep();
        return;
    }
    setPicked(day);
}

void CalendarWindow::openOptions() {
    openSchemeDialog(new OptionsDialog(scheme_, this));
}

void CalendarWindow::openImages() {
    openSchemeDialog(new ImagesDialog(scheme_, this));
}

void CalendarWindow::openSchemeDialog(QDialog* dialog) {
    // Owned by this window and opened without a loop of its own: closing the picker under it
    // takes the dialog along. The picker redraws from the file after OK or Cancel.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this] {
        scheme_.reload();
        applyScheme();
    });
    dialog->open();
}

QString CalendarWindow::helpKeyword() const {
    return kalendo::helpKeyword(scheme_.record(), layout_);
}

void CalendarWindow::showHelp() {
    Notice::show(this, QString::fromUtf8(kHelpTitle), helpKeyword());
}

void CalendarWindow::applyScheme() {
    setPalette(scheme_.colors().windowPalette(palette()));
    setAutoFillBackground(true);
    if (calculator_ != nullptr) {
        calculator_->applyScheme();
    }
    refresh();
}

QString CalendarWindow::heading() const {
    const CivilDate date = civilDate(picked_);
    const WorkingScheme& scheme = scheme_.working();
    if (layout_.months == 12) {
        return QString::number(date.year);
    }
    // Heading choices: the first hides the day, the second the year, the third adds the
    // day's long name; the small grid follows the short choices, the others the long ones.
    const SchemeRecord& r = scheme_.record();
    const bool hideDay = layout_.style == 9 ? r.sh1 != 0 : r.lh1 != 0;
    const bool hideYear = layout_.style == 9 ? r.sh2 != 0 : r.lh2 != 0;
    const bool dayName = layout_.style == 9 ? r.sh3 != 0 : r.lh3 != 0;
    QStringList parts;
    if (dayName) {
        parts << QString::fromStdString(scheme.dayLongAt(scheme.position(picked_))) +
                     QLatin1Char(',');
    }
    if (!hideDay) {
        parts << QString::number(date.day);
    }
    parts << QString::fromStdString(scheme.monthLong(date.month));
    if (!hideYear) {
        parts << QString::number(date.year);
    }
    return parts.join(QLatin1Char(' '));
}

void CalendarWindow::refresh() {
    const CivilDate date = civilDate(picked_);
    const MonthView::Marks marks{picked_, request_.today};
    if (layout_.months == 12) {
        for (int month = 1; month <= 12; ++month) {
            views_[static_cast<std::size_t>(month - 1)]->showMonth(
                dayNumber(date.year, month, 1), scheme_.working(), scheme_.colors(), marks);
        }
    } else if (layout_.months == 3) {
        for (int offset = -1; offset <= 1; ++offset) {
            views_[static_cast<std::size_t>(offset + 1)]->showMonth(
                dayNumber(date.year, date.month + offset, 1), scheme_.working(), scheme_.colors(),
                marks);
        }
    } else {
        views_.front()->showMonth(picked_, scheme_.working(), scheme_.colors(), marks);
    }
    heading_->setText(heading());
    heading_->setAccessibleName(heading_->text());
    if (rangeText_ != nullptr) {
        rangeText_->setText(QString::fromStdString(range_.text));
    }
    if (calculator_ != nullptr) {
        calculator_->showDate(picked_);
    }
    refreshPicture();
}

void CalendarWindow::refreshPicture() {
    if (picture_ == nullptr) {
        return;
    }
    const int month = civilDate(picked_).month;
    const QString file = QString::fromStdString(
        std::string(trimRight(scheme_.record().pictures[static_cast<std::size_t>(month - 1)])));
    QPixmap image(file);
    if (image.isNull()) {
        // No picture for the month: a plain panel with the month's name.
        image = QPixmap(picture_->size());
        image.fill(scheme_.colors().panel);
        QPainter painter(&image);
        QFont font = picture_->font();
        font.setPointSize(18);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(scheme_.colors().weekend);
        painter.drawText(image.rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         QString::fromStdString(scheme_.working().monthLong(month)));
    }
    picture_->setPixmap(
        image.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void CalendarWindow::showEvent(QShowEvent* event) {
    if (!placed_ && (place_.x != 0 || place_.y != 0)) {
        QWidget::move(QPoint(place_.x, place_.y));
    }
    placed_ = true;
    QDialog::showEvent(event);
    views_.front()->setFocus();
}

void CalendarWindow::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool shift = mods == Qt::ShiftModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const bool plain = mods == Qt::NoModifier;
    const int key = event->key();
    auto handled = [event] { event->accept(); };

    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && plain) {
        if (calculator_ != nullptr && calculator_->hasEditFocus()) {
            calculator_->recompute();
        } else {
            finish(PasteMode::Replace);
        }
        return handled();
    }
    if (key == Qt::Key_F11 && ctrl) {
        showHelp();
        return handled();
    }
    if (ctrl && key == Qt::Key_C) {
        copyDay();
        return handled();
    }
    if (ctrl && key == Qt::Key_V) {
        pasteDay();
        return handled();
    }
    struct Binding {
        int key;
        Qt::KeyboardModifiers mods;
        PickerMove move;
    };
    static const Binding bindings[] = {
        {Qt::Key_PageUp, Qt::NoModifier, PickerMove::PreviousMonth},
        {Qt::Key_PageDown, Qt::NoModifier, PickerMove::NextMonth},
        {Qt::Key_Home, Qt::NoModifier, PickerMove::Today},
        {Qt::Key_Left, Qt::NoModifier, PickerMove::DayBack},
        {Qt::Key_Right, Qt::NoModifier, PickerMove::DayForward},
        {Qt::Key_Up, Qt::NoModifier, PickerMove::WeekBack},
        {Qt::Key_Down, Qt::NoModifier, PickerMove::WeekForward},
        {Qt::Key_PageUp, Qt::ShiftModifier, PickerMove::MonthStart},
        {Qt::Key_PageDown, Qt::ShiftModifier, PickerMove::MonthEnd},
        {Qt::Key_Home, Qt::ShiftModifier, PickerMove::YearStart},
        {Qt::Key_End, Qt::ShiftModifier, PickerMove::YearEnd},
        {Qt::Key_Up, Qt::ShiftModifier, PickerMove::WeekStart},
        {Qt::Key_Down, Qt::ShiftModifier, PickerMove::WeekEnd},
        {Qt::Key_PageUp, Qt::ControlModifier, PickerMove::PreviousYear},
        {Qt::Key_PageDown, Qt::ControlModifier, PickerMove::NextYear},
    };
    for (const Binding& binding : bindings) {
        if (binding.key == key && binding.mods == mods) {
            move(binding.move);
            return handled();
        }
    }
    // T, minus and plus whatever the shift state (plus is a shifted "=" on many keyboards).
    if (plain || shift) {
        if (key == Qt::Key_T) {
            move(PickerMove::Today);
            return handled();
        }
        if (key == Qt::Key_Minus) {
            move(PickerMove::DayBack);
            return handled();
        }
        if (key == Qt::Key_Plus) {
            move(PickerMove::DayForward);
            return handled();
        }
    }
    QDialog::keyPressEvent(event);
}

}  // namespace kalendo
