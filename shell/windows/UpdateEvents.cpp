/*
 * Edits one Event record in a form built on ui::UpdateForm, whose overrides fill the fields from
 * `event_` (showRecord), copy and check them back (takeFields), and insert, update or remove the
 * record through the Store. The category field is settled through CategoryLookup, which can fall
 * back to the SelectCategory window. `lookingUp_` keeps that lookup from running inside itself.
 * `original_` holds the record as last read or stored, so that an update can carry only this
 * form's changes.
 */
#include "shell/windows/UpdateEvents.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "data/DayNumber.h"
#include "data/Store.h"
#include "shell/CategoryLookup.h"
#include "shell/EventRules.h"
#include "shell/windows/SelectCategory.h"
#include "ui/CalendarIcon.h"
#include "ui/Controls.h"
#include "ui/DatePicker.h"
#include "ui/MessageBox.h"

namespace tarvo {

namespace {
// `width` caps how many characters may be typed, and `visible` sizes the field to that many
// average characters plus 12 pixels. For example, the name field accepts 50 characters but is
// sized for 30. The tooltip is set only when `tip` is non-empty, while the help keyword is always
// attached.
QLineEdit* textField(QWidget* parent, int width, int visible, const char* tip, const char* help) {
    auto* field = new QLineEdit(parent);
    field->setMaxLength(width);
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * visible + 12);
    if (*tip)
        field->setToolTip(QString::fromUtf8(tip));
    field->setProperty("helpKeyword", QString::fromUtf8(help));
    return field;
}

QString text(const std::string& value) {
    return QString::fromStdString(value);
}
}  // namespace

// `original_` is declared before `event_`, so it copies `event` before `event_` moves from it. If
// the two members were reordered, `original_` would receive a moved-from Event.
UpdateEvents::UpdateEvents(Store& store, Event event, ui::DatePicker* picker, QWidget* parent)
    : UpdateForm(parent, QStringLiteral("UpdateEvents")),
      store_(store),
      original_(event),
      event_(std::move(event)),
      picker_(picker),
      name_(textField(this, 50, 30, "You MUST enter an Unique Event Name", "~EVE_Name")),
      category_(
          textField(this, 5, 6, "Required. Select a category for this event.", "~EVE_Category")),
      lookUp_(ui::makeButton(QStringLiteral("Look Up"), this)),
      categoryText_(new QLabel(this)),
      date_(textField(this, 10, 10, "Option. Click on Popup Calendar button to select date.",
                      "~EVE_Date")),
      calendar_(ui::makeButton(QString(), this, QStringLiteral("Popup Calendar"))),
      boards_(new QSpinBox(this)),
      description_(textField(this, 50, 40,
                             "Optional. This text will print on 2nd line of Hand record header.",
                             "~EVE_Description")),
      sponsor_(textField(this, 50, 40,
                         "Optional. Will print on hand record footer. Can be sponsor (Sponsored "
                         "by:Jo Blow) or other info.",
                         "~EVE_Sponsor")) {
    setCaptions(QStringLiteral("Adding an Events Record"),
                QStringLiteral("Changing an Events Record"), QStringLiteral("View Record"));
    setProperty("helpKeyword", QStringLiteral("~UpdateEvents"));

    // The validator lets only integers from 0 to 32767 be typed. It is parented to the field, so
    // it is destroyed with it.
    category_->setValidator(new QIntValidator(0, 32767, category_));
    ui::describeValue(categoryText_, QStringLiteral("Category description"));
    categoryText_->setMinimumWidth(category_->fontMetrics().averageCharWidth() * 24);
    date_->setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
    date_->setProperty("dateField", true);
    calendar_->setIcon(ui::calendarIcon());
    calendar_->setAccessibleName(QStringLiteral("Calendar"));
    // The calendar button needs both a picker and `available()`. setReadOnly applies the same test
    // again when it re-enables the button.
    calendar_->setEnabled(picker_ != nullptr && picker_->available());
    boards_->setRange(1, EventRules::kMaxBoards);
    boards_->setProperty("helpKeyword", QStringLiteral("~EVE_Boards"));

    category_->setFixedWidth(category_->fontMetrics().averageCharWidth() * 7 + 14);
    // The sample text is one digit wider than the dd/mm/yyyy format, which leaves room in the
    // fixed width.
    date_->setFixedWidth(date_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                         14);
    boards_->setFixedWidth(boards_->fontMetrics().averageCharWidth() * 6 + 34);
    // The trailing stretch keeps each row's widgets packed to the left instead of spread across
    // column 1.
    auto row = [](std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        for (QWidget* widget : widgets)
            line->addWidget(widget);
        line->addStretch(1);
        return line;
    };
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->addWidget(ui::makeLabel(QStringLiteral("&Name:"), name_, this), 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(ui::makeLabel(QStringLiteral("Ca&tegory:"), category_, this), 1, 0);
    grid->addLayout(row({category_, lookUp_, categoryText_}), 1, 1);
    grid->addWidget(ui::makeLabel(QStringLiteral("&Date:"), date_, this), 2, 0);
    grid->addLayout(row({date_, calendar_}), 2, 1);
    grid->addWidget(ui::makeLabel(QStringLiteral("&Boards:"), boards_, this), 3, 0);
    grid->addLayout(row({boards_}), 3, 1);
    grid->addWidget(ui::makeLabel(QStringLiteral("D&escription:"), description_, this), 4, 0);
    grid->addWidget(description_, 4, 1);
    grid->addWidget(ui::makeLabel(QStringLiteral("&Sponsor:"), sponsor_, this), 5, 0);
    grid->addWidget(sponsor_, 5, 1);
    body()->addLayout(grid);

    connect(name_, &QLineEdit::editingFinished, this, &UpdateEvents::nameAccepted);
    // The lookup runs only when the user changed the text since the last setModified(false).
    // Tabbing through an untouched category field therefore never opens the picker.
    connect(category_, &QLineEdit::editingFinished, this, [this] {
        if (category_->isModified())
            categoryAccepted();
    });
    connect(lookUp_, &QPushButton::clicked, this, &UpdateEvents::lookUpCategory);
    connect(calendar_, &QPushButton::clicked, this, &UpdateEvents::pickDate);
}

// A category of 0 is shown blank. Clearing the modified flag makes the value just shown not count
// as typed, so leaving the field does not trigger a lookup.
void UpdateEvents::showRecord() {
    name_->setText(text(event_.name));
    category_->setText(event_.category ? QString::number(event_.category) : QString());
    category_->setModified(false);
    date_->setText(text(DayNumber::format(event_.date)));
    boards_->setValue(event_.boards);
    description_->setText(text(event_.description));
    sponsor_->setText(text(event_.sponsor));
    showCategory();
    name_->setFocus();
}

void UpdateEvents::showCategory() {
    // The description label is left empty when the id is not among the stored categories,
    // including id 0.
    auto category = CategoryLookup(store_.categories()).find(event_.category);
    categoryText_->setText(category ? text(category->description) : QString());
}

void UpdateEvents::setReadOnly(bool readOnly) {
    for (QLineEdit* field : {name_, category_, date_, description_, sponsor_})
        field->setReadOnly(readOnly);
    boards_->setReadOnly(readOnly);
    lookUp_->setEnabled(!readOnly);
    calendar_->setEnabled(!readOnly && picker_ != nullptr && picker_->available());
}

void UpdateEvents::nameAccepted() {
    event_.name = name_->text().trimmed().toStdString();
    EventRules::nameAccepted(event_);
}

// Returns true only when a category was settled. That category is then written to `event_`, the
// field and the label. A nested call arriving while the lookup or its picker is running returns
// false at once.
bool UpdateEvents::categoryAccepted() {
    if (lookingUp_)
        return false;
    lookingUp_ = true;
    // toInt() yields 0 for blank or non-numeric text, so an empty field reaches the lookup as 0.
    const std::int32_t typed = category_->text().toInt();
    auto category =
        CategoryLookup(store_.categories()).fieldEntered(typed, [this](std::int32_t start) {
            return SelectCategory::pick(store_, start, this);
        });
    lookingUp_ = false;
    // The flag is cleared on both outcomes, so the same text does not set off another lookup when
    // the field next loses focus.
    category_->setModified(false);
    if (!category) {
        // On failure `event_.category` keeps its old value, and focus returns to the field for
        // another try.
        category_->setFocus();
        return false;
    }
    event_.category = category->id;
    category_->setText(QString::number(category->id));
    categoryText_->setText(text(category->description));
    return true;
}

// Opens the selection window directly, starting at the typed number (0 when blank). Cancelling
// changes nothing. Choosing a category also clears the modified flag, so the editingFinished
// handler does not look it up again.
void UpdateEvents::lookUpCategory() {
    auto picked = SelectCategory::pick(store_, category_->text().toInt(), this);
    if (!picked)
        return;
    event_.category = picked->id;
    category_->setText(QString::number(picked->id));
    category_->setModified(false);
    categoryText_->setText(text(picked->description));
}

void UpdateEvents::pickDate() {
    if (!picker_ || !picker_->available())
        return;
    // A blank or unparseable date starts the calendar at day 0.
    const auto shown = DayNumber::parse(date_->text().trimmed().toStdString());
    const auto picked = picker_->pickDay(shown.value_or(0), "Event Date", date_);
    if (!picked)
        return;
    date_->setText(text(DayNumber::format(*picked)));
    // The date is marked as edited, just as if it had been typed.
    date_->setModified(true);
}

void UpdateEvents::refuse(const std::string& message, QWidget* field) {
    ui::MessageBox::show(this, "Invalid Entry", message, ui::Message::Icon::Warning);
    field->setFocus();
}

// Fields are taken in order and stop at the first failure, so nothing after a rejected field
// reaches `event_`. EventRules::problem runs last, so it sees the whole record, and its message
// always focuses the name field.
bool UpdateEvents::takeFields() {
    nameAccepted();
    // The category is looked up again when the text differs from the held id, when the id is 0, or
    // when the id is no longer stored. For example, typed "12" against a held 7 runs the lookup;
    // if the picker is cancelled, the save stops here.
    if (category_->text().toInt() != event_.category || event_.category == 0 ||
        !CategoryLookup(store_.categories()).find(event_.category)) {
        if (!categoryAccepted())
            return false;
    }
    const QString dateText = date_->text().trimmed();
    // A blank date is stored as 0; any other text must parse as a real day or the save is refused.
    if (dateText.isEmpty()) {
        event_.date = 0;
    } else if (auto day = DayNumber::parse(dateText.toStdString())) {
        event_.date = *day;
    } else {
        refuse("The date must be a real date written dd/mm/yyyy.", date_);
        return false;
    }
    event_.boards = boards_->value();
    event_.description = description_->text().trimmed().toStdString();
    event_.sponsor = sponsor_->text().trimmed().toStdString();
    if (auto problem = EventRules::problem(event_)) {
        refuse(*problem, name_);
        return false;
    }
    return true;
}

Status UpdateEvents::storeRecord(Request request) {
    if (request == Request::Insert) {
        // After an insert, both copies take the record as the store returns it. A later update
        // then compares against what was actually stored.
        auto inserted = store_.events().insert(event_);
        if (!inserted)
            return inserted.error();
        event_ = inserted.value();
        original_ = event_;
        return success();
    }
    // Only what this form changed, over the record as stored now: another window's change
    // (the export's file name among them) stays.
    auto stored = store_.events().update(original_, event_);
    if (!stored)
        return stored.error();
    event_ = stored.value();
    original_ = event_;
    return success();
}

Status UpdateEvents::removeRecord() {
    // Removes by the record's `event` key; the form's other fields play no part.
    return store_.events().remove(event_.event);
}

}  // namespace tarvo
