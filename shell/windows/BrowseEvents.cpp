#include "shell/windows/BrowseEvents.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "data/DayNumber.h"
#include "hands/SetSeal.h"
#include "shell/AppContext.h"
#include "shell/EventRules.h"
#include "shell/Preferences.h"
#include "shell/PrepareEvent.h"
#include "shell/TransferFolder.h"
#include "shell/windows/ChooseFileName.h"
#include "shell/windows/EventColumns.h"
#include "shell/windows/ImportBRI.h"
#include "shell/windows/SelectCategory.h"
#include "shell/windows/ShellWindows.h"
#include "shell/windows/UpdateEvents.h"
#include "ui/BrowseTable.h"
#include "ui/Controls.h"
#include "ui/MessageBox.h"
#include "ui/OpenDialogs.h"

namespace tarvo {

namespace {
constexpr const char* kLaterVersion = "Comes in a later version.";
constexpr const char* kLabelsTip =
    "Print the board labels.\n"
    "Adjust the label layout through the Labels entry of the toolbar\n"
    "so that the printout fits most standard label sizes.\n"
    "The labels can be stuck onto pre-printed travellers.";

QLabel* detailLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    ui::describeValue(label, name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 40);
    return label;
}

void setUpList(ui::BrowseTable* list) {
    list->setAccessibleName(QStringLiteral("Events"));
    auto* header = list->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(1, list->fontMetrics().horizontalAdvance(QStringLiteral("Boards")) + 24);
    header->resizeSection(
        2, list->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
}
}  // namespace

BrowseEvents::BrowseEvents(AppContext& context, EventActions actions, ui::DatePicker* picker,
                           QWidget* parent)
    : QWidget(parent), context_(context), actions_(std::move(actions)), picker_(picker) {
    setObjectName(QStringLiteral("BrowseEvents"));
    setWindowTitle(QStringLiteral("Browse the Events File"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto opened = context_.openStore();
    if (!opened)
        throw std::runtime_error(opened.error().text);
    store_ = opened.value();
    // A damaged file stands in empty and takes no change: the operator hears which and how
    // to repair it before seeing an empty list.
    if (auto damage = store_->damageOf({DataFile::Events, DataFile::Hand, DataFile::Category}))
        ui::MessageBox::show(parent, damage->title, damage->text, ui::Message::Icon::Warning);
    const auto saved = Preferences(context_.paths()).categoryFilter();
    filter_ = {saved.category, saved.description};

    detailCategory_ = detailLabel(this, QStringLiteral("Event category"));
    detailDescription_ = detailLabel(this, QStringLiteral("Event description"));
    detailSponsor_ = detailLabel(this, QStringLiteral("Event sponsor"));
    auto* details = new QGroupBox(QStringLiteral("Highlighted Event Details"), this);
    auto* detailGrid = new QGridLayout(details);
    const QString detailCaptions[] = {QStringLiteral("Category:"), QStringLiteral("Description:"),
                                      QStringLiteral("Sponsor:")};
    QLabel* detailFields[] = {detailCategory_, detailDescription_, detailSponsor_};
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(detailCaptions[i], details);
        caption->setBuddy(detailFields[i]);
        detailGrid->addWidget(caption, i, 0);
        detailGrid->addWidget(detailFields[i], i, 1);
    }
    detailGrid->setColumnStretch(1, 1);

    tabs_ = new QTabWidget(this);
    tabs_->setAccessibleName(QStringLiteral("Event order"));
    tabs_->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    tabs_->addTab(buildFilteredPage(), QStringLiteral("Filtered By Category"));
    allList_ = new ui::BrowseTable(this);
    allList_->setBrowseModel(makeEventsByName(*store_, allList_));
    setUpList(allList_);
    auto* allPage = new QWidget(this);
    auto* allLayout = new QVBoxLayout(allPage);
    allLayout->addWidget(allList_);
    tabs_->addTab(allPage, QStringLiteral("All Events"));

    auto* left = new QVBoxLayout;
    left->addWidget(details);
    left->addWidget(tabs_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(buildButtons());

    for (ui::BrowseTable* list : {filteredList_, allList_}) {
        connect(list, &ui::BrowseTable::highlightChanged, this, [this, list] {
            if (list == currentList()) {
                showDetails();
                updateButtons();
            }
        });
        connect(list, &ui::BrowseTable::insertRequested, this, &BrowseEvents::addEvent);
        connect(list, &ui::BrowseTable::changeRequested, this, &BrowseEvents::editEvent);
        connect(list, &ui::BrowseTable::deleteRequested, this, &BrowseEvents::deleteEvent);
    }
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        showDetails();
        updateButtons();
    });
    // A focused button acts on Enter, as on Space (the window has no default button).
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(true);
    showDetails();
    updateButtons();
    resize(900, 560);
}

BrowseEvents::~BrowseEvents() {
    saveFilter();
    // The lists own their models, which use the store until they go: both go before it is
    // released.
    delete tabs_;
    context_.releaseStore();
}

QWidget* BrowseEvents::buildFilteredPage() {
    auto* page = new QWidget(this);
    categoryEntry_ = new QLineEdit(page);
    categoryEntry_->setValidator(new QIntValidator(0, 9999999, categoryEntry_));
    categoryEntry_->setMaxLength(7);
    categoryEntry_->setFixedWidth(categoryEntry_->fontMetrics().averageCharWidth() * 9 + 12);
    categoryEntry_->setText(QString::number(filter_.id));
    categoryDescription_ = new QLabel(QString::fromStdString(filter_.description), page);
    ui::describeValue(categoryDescription_, QStringLiteral("Category description"));
    // A long description gives way; the button keeps its caption whole.
    categoryDescription_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* lookUp = ui::makeButton(QStringLiteral("Look&up Category"), page);
    lookUp->setMinimumWidth(lookUp->sizeHint().width());
    connect(lookUp, &QPushButton::clicked, this, &BrowseEvents::lookUpCategory);
    connect(categoryEntry_, &QLineEdit::editingFinished, this, [this] {
        if (categoryEntry_->isModified()) {
            categoryEntry_->setModified(false);
            enterCategory(categoryEntry_->text().toInt());
        }
    });

    filteredList_ = new ui::BrowseTable(page);
    filteredList_->setBrowseModel(makeEventsByDate(*store_, filter_.id, filteredList_));
    setUpList(filteredList_);
    // The date typed so far, kept until Esc or the list is left, is shown under the list.
    filteredList_->setLocatorKept(true);
    auto* locator = new QLabel(page);
    locator->setObjectName(QStringLiteral("Locator"));
    locator->setAccessibleName(QStringLiteral("Date typed"));
    connect(filteredList_, &ui::BrowseTable::locatorChanged, locator, [locator](const QString& typed) {
        locator->setText(typed.isEmpty() ? QString() : QStringLiteral("Date: ") + typed);
        locator->setAccessibleName(QStringLiteral("Date typed ") + typed);
    });

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(ui::makeLabel(QStringLiteral("&Category:"), categoryEntry_, page));
    filterRow->addWidget(categoryEntry_);
    filterRow->addWidget(lookUp);
    filterRow->addWidget(categoryDescription_, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(filterRow);
    layout->addWidget(filteredList_, 1);
    layout->addWidget(locator);
    return page;
}

QPushButton* BrowseEvents::actionButton(const QString& caption, const EventActions::Action& action,
                                        const QString& tip) {
    auto* button = ui::makeButton(caption, this);
    const bool available = static_cast<bool>(action);
    button->setToolTip(available ? tip : QString::fromUtf8(kLaterVersion));
    eventButtons_.push_back({button, available});
    if (available) {
        connect(button, &QPushButton::clicked, this, [this, action] {
            if (auto number = prepareHighlighted())
                action(this, *number);
        });
    }
    return button;
}

QWidget* BrowseEvents::buildButtons() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* transfer = new QGroupBox(QStringLiteral("File Transfer"), column);
    auto* transferRow = new QHBoxLayout(transfer);
    auto* exportButton =
        ui::makeButton(QStringLiteral("Ex&port"), transfer,
                       QStringLiteral("Export the deals of the highlighted event"));
    auto* importButton = ui::makeButton(QStringLiteral("&Import"), transfer,
                                        QStringLiteral("Import deals as a new event"));
    auto* sealButton = ui::makeButton(
        QStringLiteral("Se&al"), transfer,
        QStringLiteral("Write the seal of the highlighted event's deals, to post before play"));
    eventButtons_.push_back({exportButton, true});
    eventButtons_.push_back({sealButton, true});
    connect(exportButton, &QPushButton::clicked, this, &BrowseEvents::exportEvent);
    connect(sealButton, &QPushButton::clicked, this, &BrowseEvents::sealEvent);
    connect(importButton, &QPushButton::clicked, this, &BrowseEvents::importDeals);
    transferRow->addWidget(exportButton);
    transferRow->addWidget(importButton);
    transferRow->addWidget(sealButton);

    auto* maintenance = new QGroupBox(QStringLiteral("Event Maintenance"), column);
    auto* maintenanceColumn = new QVBoxLayout(maintenance);
    auto* add = ui::makeButton(QStringLiteral("Add Event"), maintenance,
                               QStringLiteral("Insert a New Event"));
    auto* edit = ui::makeButton(QStringLiteral("Edit Event"), maintenance,
                                QStringLiteral("Alter Highlighted Event Details"));
    auto* remove = ui::makeButton(QStringLiteral("Delete Event"), maintenance,
                                  QStringLiteral("Delete Highlighted Event"));
    eventButtons_.push_back({edit, true});
    eventButtons_.push_back({remove, true});
    connect(add, &QPushButton::clicked, this, &BrowseEvents::addEvent);
    connect(edit, &QPushButton::clicked, this, &BrowseEvents::editEvent);
    connect(remove, &QPushButton::clicked, this, &BrowseEvents::deleteEvent);
    for (auto* button : {add, edit, remove})
        maintenanceColumn->addWidget(button);

    auto* highlighted = new QGroupBox(QStringLiteral("Highlighted Event"), column);
    auto* highlightedColumn = new QVBoxLayout(highlighted);
    highlightedColumn->addWidget(actionButton(QStringLiteral("Vie&w && Deal"), actions_.viewAndDeal,
                                              QStringLiteral("View the boards and deal them")));
    auto* print = new QLabel(QStringLiteral("--Print--"), highlighted);
    print->setAlignment(Qt::AlignCenter);
    highlightedColumn->addWidget(print);
    auto* printGrid = new QGridLayout;
    printGrid->addWidget(actionButton(QStringLiteral("Hand &Record"), actions_.handRecord,
                                      QStringLiteral("Print the hand record sheets")),
                         0, 0);
    printGrid->addWidget(actionButton(QStringLiteral("&Travelers"), actions_.travellers,
                                      QStringLiteral("Print the travellers")),
                         0, 1);
    printGrid->addWidget(actionButton(QStringLiteral("&Statistics"), actions_.statistics,
                                      QStringLiteral("Compute and print the statistics")),
                         1, 0);
    printGrid->addWidget(
        actionButton(QStringLiteral("Labels"), actions_.labels, QString::fromUtf8(kLabelsTip)), 1,
        1);
    highlightedColumn->addLayout(printGrid);
    highlightedColumn->addWidget(
        actionButton(QStringLiteral("A&nalyse"), actions_.analyse,
                     QStringLiteral("Double-dummy analysis of the deals")));

    auto* close = ui::makeButton(QStringLiteral("Close"), column);
    connect(close, &QPushButton::clicked, this, &BrowseEvents::closeWindow);

    layout->addWidget(transfer);
    layout->addWidget(maintenance);
    layout->addWidget(highlighted);
    layout->addStretch(1);
    layout->addWidget(close);
    return column;
}

ui::BrowseTable* BrowseEvents::currentList() const {
    return tabs_ && tabs_->currentIndex() == 1 ? allList_ : filteredList_;
}

std::optional<Event> BrowseEvents::highlightedEvent() const {
    ui::BrowseTable* list = currentList();
    const int row = list ? list->highlightedRow() : -1;
    if (row < 0)
        return std::nullopt;
    return static_cast<EventModel*>(list->browseModel())->record(row);
}

void BrowseEvents::showDetails() {
    auto event = highlightedEvent();
    if (!event) {
        for (QLabel* label : {detailCategory_, detailDescription_, detailSponsor_})
            label->clear();
        return;
    }
    auto category = CategoryLookup(store_->categories()).find(event->category);
    detailCategory_->setText(category ? QString::fromStdString(category->description) : QString());
    detailDescription_->setText(QString::fromStdString(event->description));
    detailSponsor_->setText(QString::fromStdString(event->sponsor));
}

void BrowseEvents::updateButtons() {
    const bool highlighted = highlightedEvent().has_value();
    for (const EventButton& entry : eventButtons_)
        entry.button->setEnabled(entry.available && highlighted);
}

void BrowseEvents::setFilter(const CategoryChoice& filter) {
    filter_ = filter;
    categoryEntry_->setText(QString::number(filter_.id));
    categoryEntry_->setModified(false);
    categoryDescription_->setText(QString::fromStdString(filter_.description));
    static_cast<EventModel*>(filteredList_->browseModel())->setQuery(eventsOfCategory(filter_.id));
    saveFilter();
    showDetails();
    updateButtons();
}

void BrowseEvents::saveFilter() {
    if (auto saved =
            Preferences(context_.paths()).setCategoryFilter({filter_.id, filter_.description});
        !saved && !filterSaved_) {
        filterSaved_ = true;  // said once per window
        ui::showStoreError(this, saved.error());
    }
}

void BrowseEvents::enterCategory(std::int32_t typed) {
    setFilter(CategoryLookup(store_->categories()).filterEntered(typed, [this](std::int32_t start) {
        return SelectCategory::pick(*store_, start, this);
    }));
}

void BrowseEvents::lookUpCategory() {
    setFilter(
        CategoryLookup::filterLookedUp(filter_, SelectCategory::pick(*store_, filter_.id, this)));
}

void BrowseEvents::addEvent() {
    runForm(static_cast<int>(ui::UpdateForm::Request::Insert));
}
void BrowseEvents::editEvent() {
    runForm(static_cast<int>(ui::UpdateForm::Request::Change));
}
void BrowseEvents::deleteEvent() {
    runForm(static_cast<int>(ui::UpdateForm::Request::Delete));
}

void BrowseEvents::runForm(int requestValue) {
    const auto request = static_cast<ui::UpdateForm::Request>(requestValue);
    Event event = EventRules::newEvent(DayNumber::today());
    if (request != ui::UpdateForm::Request::Insert) {
        auto highlighted = highlightedEvent();
        auto current = highlighted ? store_->events().fetch(highlighted->event) : std::nullopt;
        if (!current) {
            ui::showStoreError(this, FileError::notFound("There is no event to work on."));
            return;
        }
        event = *current;
    } else if (filter_.id > 0 && CategoryLookup(store_->categories()).find(filter_.id)) {
        event.category = filter_.id;
    }
    // The form runs its own loop, in which this window may go (the program being closed).
    QPointer<BrowseEvents> self(this);
    QPointer<UpdateEvents> form = new UpdateEvents(*store_, event, picker_, this);
    const auto outcome = form->run(request);
    if (!self || !form)
        return;
    const Event result = form->value();
    delete form;
    if (result.category != 0)
        setFilter(CategoryLookup(store_->categories()).filterForEvent(result));
    if (outcome == ui::UpdateForm::Outcome::Completed &&
        request != ui::UpdateForm::Request::Delete) {
        // Show the stored event in both orders.
        for (ui::BrowseTable* list : {filteredList_, allList_}) {
            list->browseModel()->refresh();
            list->highlightKey(result.event);
        }
    }
}

std::optional<std::int32_t> BrowseEvents::prepareHighlighted() {
    auto event = highlightedEvent();
    if (!event) {
        ui::showStoreError(this, FileError::notFound("There is no event to work on."));
        return std::nullopt;
    }
    auto prepared = prepareAsking(context_, event->event, this);
    if (!prepared) {
        ui::showStoreError(this, prepared.error());
        return std::nullopt;
    }
    return prepared.value().event.event;
}

void BrowseEvents::exportEvent() {
    if (auto number = prepareHighlighted()) {
        ChooseFileName window(context_, *number, this);
        window.run();
    }
}

void BrowseEvents::sealEvent() {
    const auto number = prepareHighlighted();
    if (!number)
        return;
    auto store = context_.store();
    if (!store) {
        ui::showStoreError(this, store.error());
        return;
    }
    const auto seal = SetSeal(*store.value(), DayNumber::today()).seal(*number, std::nullopt);
    if (!seal) {
        ui::showStoreError(this, seal.error());
        return;
    }
    const auto written = seal.value().writeInto(
        TransferFolder::resolved(context_.defaultFileLocation, std::filesystem::current_path()));
    if (!written) {
        ui::showStoreError(this, written.error());
        return;
    }
    ui::MessageBox::show(this, "Deals Sealed",
                         "The seal of \"" + seal.value().eventName + "\" is in|" +
                             written.value().string() + "||Commitment: " +
                             seal.value().commitment +
                             "||Post it before play; the key is revealed after play with "
                             "tarvo reveal " +
                             std::to_string(*number) + ".",
                         ui::Message::Icon::Information);
}

void BrowseEvents::importDeals() {
    {
        ImportBRI window(context_, this);
        window.run();
    }
    tabs_->setCurrentIndex(0);
    setFilter(CategoryLookup::filterAfterImport());
}

void BrowseEvents::closeWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void BrowseEvents::closeEvent(QCloseEvent* event) {
    // The windows opened from here close first (the dealing window stops the machine). A box or
    // form of this window still running its loop is closed, and this window closes after it.
    bool waiting = false;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow() && child->isVisible() && !qobject_cast<QDialog*>(child) &&
            !child->close())
            waiting = true;
    if (ui::rejectOpenDialogs(this) || waiting) {
        event->ignore();
        QTimer::singleShot(0, this, &BrowseEvents::closeWindow);
        return;
    }
    saveFilter();
    QWidget::closeEvent(event);
}

}  // namespace tarvo
