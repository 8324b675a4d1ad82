#pragma once

// A picker window on a scheme file of the test's own, with a fixed today.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <memory>

#include "CalendarWindow.h"
#include "DateFunctions.h"
#include "LocaleForms.h"
#include "Reference.h"
#include "SchemeFile.h"

namespace kalendo::test {

class WindowFixture : public ::testing::Test {
  protected:
    WindowFixture() : clock(toDay(2024, 6, 15), 1), locale("C"), functions(clock, locale) {}

    std::string schemePath() const { return (folder.path() / "CAL.DAT").string(); }

    // Scheme `number` with that first day of the week (and the defaults otherwise).
    SchemeRecord saveScheme(std::int32_t number, int firstDay = 1) {
        SchemeRecord record = SchemeRecord::defaults(number);
        record.firstDay = static_cast<std::uint8_t>(firstDay);
        record.description = "Scheme " + std::to_string(number);
        EXPECT_TRUE(SchemeFile(schemePath()).save(record));
        return record;
    }

    PickerRequest request(int style, std::int32_t start, std::int32_t scheme = 0) const {
        PickerRequest r;
        r.style = style;
        r.caption = "Kalendo";
        r.schemePath = schemePath();
        r.schemeNumber = scheme;
        r.start = start;
        r.today = clock.today();
        r.functions = &functions;
        r.locale = &locale;
        return r;
    }

    std::unique_ptr<CalendarWindow> open(const PickerRequest& r) {
        return std::make_unique<CalendarWindow>(r);
    }

    static QAbstractButton* button(QWidget* window, const QString& name) {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (b->accessibleName() == name) {
                return b;
            }
        }
        return nullptr;
    }

    TempFolder folder;
    FixedClock clock;
    LocaleForms locale;
    DateFunctions functions;
};

}  // namespace kalendo::test
