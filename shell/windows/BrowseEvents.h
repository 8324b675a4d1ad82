#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QWidget>

#include "data/Event.h"
#include "shell/CategoryLookup.h"
#include "shell/windows/EventActions.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tarvo {

class AppContext;
class Store;
namespace ui {
class BrowseTable;
class DatePicker;
}  // namespace ui

// "Browse the Events File": the events of one category by date, or all events by name; the
// highlighted event's details above the list; buttons to transfer files, maintain events and
// start work on the highlighted event (each after PrepareEvent).
class BrowseEvents : public QWidget {
    Q_OBJECT
  public:
    BrowseEvents(AppContext& context, EventActions actions, ui::DatePicker* picker,
                 QWidget* parent);
    ~BrowseEvents() override;

    ui::BrowseTable* filteredList() const { return filteredList_; }
    ui::BrowseTable* allList() const { return allList_; }
    QTabWidget* tabs() const { return tabs_; }
    // The list of the selected tab.
    ui::BrowseTable* currentList() const;
    std::optional<Event> highlightedEvent() const;
    const CategoryChoice& filter() const { return filter_; }

    // The filter after a number typed into the category entry (the picker when not on file).
    void enterCategory(std::int32_t typed);
    void lookUpCategory();
    void addEvent();
    void editEvent();
    void deleteEvent();
    void exportEvent();
    // Writes the highlighted event's seal (EVENT-NAME.seal.txt) into the transfer folder.
    void sealEvent();
    void importDeals();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* buildFilteredPage();
    QWidget* buildButtons();
    QPushButton* actionButton(const QString& caption, const EventActions::Action& action,
                              const QString& tip = {});
    void setFilter(const CategoryChoice& filter);
    void saveFilter();
    void showDetails();
    void updateButtons();
    void runForm(int request);
    // PrepareEvent on the highlighted event; its number, or nullopt after telling the operator.
    std::optional<std::int32_t> prepareHighlighted();
    void closeWindow();

    AppContext& context_;
    Store* store_ = nullptr;
    EventActions actions_;
    ui::DatePicker* picker_;
    CategoryChoice filter_;

    QTabWidget* tabs_ = nullptr;
    ui::BrowseTable* filteredList_ = nullptr;
    ui::BrowseTable* allList_ = nullptr;
    QLineEdit* categoryEntry_ = nullptr;
    QLabel* categoryDescription_ = nullptr;
    QLabel* detailCategory_ = nullptr;
    QLabel* detailDescription_ = nullptr;
    QLabel* detailSponsor_ = nullptr;
    struct EventButton {
        QPushButton* button;
        bool available;  // an empty action leaves its button disabled
    };
    std::vector<EventButton> eventButtons_;  // need a highlighted event
    bool filterSaved_ = false;
};

}  // namespace tarvo
