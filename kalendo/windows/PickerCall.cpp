#include "PickerCall.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QThread>
#include <atomic>
#include <charconv>
#include <mutex>
#include <optional>
#include <thread>

#include "CalendarWindow.h"
#include "DisplayCheck.h"
#include "QtDates.h"
#include "StyleLayout.h"
#include "Text.h"

namespace kalendo {

namespace {

std::atomic<PickerWindowHook> windowHook = nullptr;

// Whether a thread holds the library's own applications, once one has been made. The owner is
// marked in a thread-local flag, not by its id: a later thread may be given the id of an owner
// that has ended, and must still be refused.
struct OwnApplication {
    std::mutex mutex;
    bool claimed = false;
};
thread_local bool ownsApplication = false;

OwnApplication& ownApplication() {
    static OwnApplication own;
    return own;
}

PickerOutcome showPicker(const PickerRequest& request) {
    CalendarWindow window(request);
    if (PickerWindowHook hook = windowHook.load()) {
        hook(&window);
    }
    window.exec();
    return window.outcome();
}

PickerOutcome showInCallersApplication(const PickerRequest& request, PickerOutcome refused) {
    QCoreApplication* existing = QCoreApplication::instance();
    if (qobject_cast<QApplication*>(existing) == nullptr) {
        refused.status = PickerStatus::NoWidgets;
        return refused;
    }
    if (QThread::currentThread() != existing->thread()) {
        PickerOutcome outcome;
        QMetaObject::invokeMethod(
            existing, [&] { outcome = showPicker(request); }, Qt::BlockingQueuedConnection);
        return outcome;
    }
    return showPicker(request);
}

// An application for this call only. Its arguments must outlive it.
PickerOutcome showInOwnApplication(const PickerRequest& request) {
    static int argc = 1;
    static char name[] = "kalendo";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    return showPicker(request);
}

}  // namespace

void setPickerWindowHook(PickerWindowHook hook) {
    windowHook = hook;
}

PickerOutcome runPicker(const PickerRequest& request) {
    PickerOutcome nothing;
    nothing.range = request.range;
    nothing.place = request.place;
    if (!StyleLayout::exists(request.style) || request.functions == nullptr) {
        return nothing;
    }
    OwnApplication& own = ownApplication();
    std::unique_lock lock(own.mutex);
    if (!own.claimed && QCoreApplication::instance() != nullptr) {
        lock.unlock();
        return showInCallersApplication(request, nothing);
    }
    if (own.claimed && !ownsApplication) {
        nothing.status = PickerStatus::OtherThread;
        return nothing;
    }
    if (!displayAvailable()) {
        nothing.status = PickerStatus::NoDisplay;
        return nothing;
    }
    own.claimed = true;
    ownsApplication = true;
    lock.unlock();
    return showInOwnApplication(request);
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
