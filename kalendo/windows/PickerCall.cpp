#include "PickerCall.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QThread>
#include <charconv>

#include "AutoPress.h"
#include "CalendarWindow.h"
#include "QtDates.h"
#include "StyleLayout.h"
#include "Text.h"

namespace kalendo {

namespace {

PickerOutcome showPicker(const PickerRequest& request) {
    CalendarWindow window(request);
    AutoPress::attachFromEnvironment(&window);
    window.exec();
    return window.outcome();
}

}  // namespace

PickerOutcome runPicker(const PickerRequest& request) {
    PickerOutcome nothing;
    nothing.range = request.range;
    nothing.place = request.place;
    if (!StyleLayout::exists(request.style) || request.functions == nullptr) {
        return nothing;
    }
    QCoreApplication* existing = QCoreApplication::instance();
    if (existing != nullptr) {
        if (qobject_cast<QApplication*>(existing) == nullptr) {
            return nothing;  // a program without widgets cannot show a window
        }
        if (QThread::currentThread() != existing->thread()) {
            PickerOutcome outcome;
            QMetaObject::invokeMethod(
                existing, [&] { outcome = showPicker(request); }, Qt::BlockingQueuedConnection);
            return outcome;
        }
        return showPicker(request);
    }
    // A program with no Qt of its own: an application for this call only. Its arguments must
    // outlive it.
    static int argc = 1;
    static char name[] = "kalendo";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    return showPicker(request);
}

std::int32_t startingDate(std::string_view text, bool returnsText, std::int32_t today) {
    if (returnsText) {
        return today;
    }
    std::string_view value = trimRight(text);
    const std::size_t begin = value.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return today;
    }
    value.remove_prefix(begin);
    long long number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error == std::errc{} && end == value.data() + value.size()) {
        return number > 0 && number <= 0x7FFFFFFF ? static_cast<std::int32_t>(number) : today;
    }
    const QString written = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    QDate date = QDate::fromString(written, QStringLiteral("d/M/yyyy"));
    if (!date.isValid()) {
        date = QLocale::system().toDate(written, QLocale::ShortFormat);
    }
    return date.isValid() && date >= QDate(1801, 1, 1) ? fromQDate(date) : today;
}

}  // namespace kalendo
