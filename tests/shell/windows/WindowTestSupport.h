#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

#include "data/DayNumber.h"
#include "data/Store.h"
#include "shell/AppContext.h"
#include "tests/support/TempFolder.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tarvo::testing {

// The control of `root` with this accessible name, or the value label described by it; fails
// the test when there is none.
template <typename W = QWidget>
W* named(const QObject& root, const QString& name) {
    for (W* widget : root.findChildren<W*>())
        if (widget->accessibleName() == name)
            return widget;
    for (W* widget : root.findChildren<W*>())
        if (widget->accessibleName().isEmpty() && widget->accessibleDescription() == name)
            return widget;
    ADD_FAILURE() << "no control named " << name.toStdString() << " in "
                  << root.objectName().toStdString();
    return nullptr;
}

// Clicks the button of `root` with this accessible name.
void click(const QObject& root, const QString& name);

// A data folder with the ten default categories, a context on it, and the message-box and
// dialog seams.
class WindowTest : public ::testing::Test {
  protected:
    WindowTest();
    ~WindowTest() override;

    Store& store() { return *context->store().value(); }
    Event addEvent(const std::string& name, std::int32_t category, std::int32_t date = 0,
                   std::int32_t boards = 24);

    TempFolder folder;
    AppPaths paths;
    std::unique_ptr<AppContext> context;
    ui::MessageBoxSeam boxes;
    ui::DialogSeam dialogs;
};

}  // namespace tarvo::testing
