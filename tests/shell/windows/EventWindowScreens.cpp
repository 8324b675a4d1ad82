// Draws the event browser and the event form on a sample data folder and saves them as PNG
// files in the folder named on the command line (run under a display, e.g. Xvfb 1280x1024).
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>

#include "data/DayNumber.h"
#include "shell/AppContext.h"
#include "shell/DefaultRecords.h"
#include "shell/Preferences.h"
#include "shell/windows/BrowseEvents.h"
#include "shell/windows/UpdateEvents.h"
#include "tests/support/TempFolder.h"
#include "ui/BrowseTable.h"

using namespace tarvo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    testing::TempFolder folder;
    AppContext context(AppPaths{folder.path(), folder / "config"});
    Store& store = *context.openStore().value();
    for (const Category& category : DefaultRecords::categories())
        (void)store.categories().insert(category);
    struct Sample {
        const char* name;
        int category, boards, day, month;
        const char* description;
        const char* sponsor;
    };
    const Sample samples[] = {
        {"Monday Pairs", 6, 24, 5, 1, "Club pairs, two sections", "Sponsored by: Harbour Café"},
        {"Monday Pairs - Week 2", 6, 24, 12, 1, "Club pairs, two sections", ""},
        {"Monday Swiss Teams", 6, 28, 19, 1, "Swiss teams, seven rounds of four", ""},
        {"Monday Pairs - Week 4", 6, 24, 26, 1, "Club pairs", ""},
        {"Monday Individual", 6, 27, 2, 2, "Individual movement", "Prizes from the club bar"},
        {"Monday Pairs - Week 6", 6, 24, 9, 2, "Club pairs", ""},
        {"Beginners' Lesson 1", 2, 16, 7, 1, "Opening bids and responses", ""},
        {"Spring Congress", 3, 32, 21, 3, "Open pairs, two sessions", "Sponsored by: City Bank"},
    };
    for (const Sample& s : samples) {
        Event event;
        event.name = s.name;
        event.category = s.category;
        event.boards = s.boards;
        event.date = DayNumber::fromDate(2027, s.month, s.day);
        event.description = s.description;
        event.sponsor = s.sponsor;
        event.fileName = "";
        (void)store.events().insert(event);
    }
    (void)Preferences(context.paths()).setCategoryFilter({6, "Monday Nights"});

    EventActions actions;
    actions.viewAndDeal = [](QWidget*, std::int32_t) {};
    actions.handRecord = [](QWidget*, std::int32_t) {};
    auto* browser = new BrowseEvents(context, actions, nullptr, nullptr);
    browser->resize(980, 600);
    browser->show();
    browser->filteredList()->highlightRow(0);
    QApplication::processEvents();
    browser->grab().save(out + "/event-browser.png");

    {
        auto event = store.events().fetchByName("Monday Pairs");
        UpdateEvents form(store, *event, nullptr, browser);
        QTimer::singleShot(300, &form, [&] {
            form.grab().save(out + "/event-form.png");
            form.reject();
        });
        form.run(ui::UpdateForm::Request::Change);
    }
    delete browser;
    context.releaseStore();
    return 0;
}
