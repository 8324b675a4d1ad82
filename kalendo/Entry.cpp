// The picker's entry point with C linkage.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

#include "Clock.h"
#include "DataOnlyCall.h"
#include "DateFunctions.h"
#include "ExportedState.h"
#include "LocaleForms.h"
#include "PasteText.h"
#include "SchemeFile.h"
#include "Text.h"
#include "WorkingScheme.h"
#include "kalendo.h"
#include "windows/PickerCall.h"

namespace {

constexpr int kDataOnlyStyle = 99;
constexpr std::size_t kRangeTextWidth = 24;

thread_local std::int32_t lastStatus = 0;

// The exported variables are shared by every thread that calls; one call reads or writes them
// at a time (never across a window's whole life, so a data-only call need not wait for it).
std::mutex& exportedStateMutex() {
    static std::mutex mutex;
    return mutex;
}

int styleNumber(const char* style) {
    const std::string_view digits = kalendo::trimRight(kalendo::fieldText(style, 64));
    const std::size_t begin = digits.find_first_not_of(' ');
    int number = 0;
    if (begin != std::string_view::npos) {
        std::from_chars(digits.data() + begin, digits.data() + digits.size(), number);
    }
    return number;
}

kalendo::RangeSelection exportedRange() {
    kalendo::RangeSelection range;
    range.from = klRangeFrom;
    range.to = klRangeTo;
    range.text =
        std::string(kalendo::trimRight(kalendo::fieldText(klRangeText, sizeof klRangeText)));
    range.limit = klRangeLimit;
    range.current = klCurrent;
    return range;
}

void exportRange(const kalendo::RangeSelection& range) {
    klRangeFrom = range.from;
    klRangeTo = range.to;
    kalendo::storeText(klRangeText, sizeof klRangeText,
                       kalendo::fitText(range.text, kRangeTextWidth));
    klCurrent = range.current;
}

// Opens the window of the style and turns the pick into the caller's text.
std::string windowCall(std::string_view text, const char* caption, std::string_view folder,
                       std::int32_t scheme, bool returnsText, int style, std::int32_t caret) {
    const kalendo::DateFunctions& functions = kalendo::systemFunctions();
    kalendo::PickerRequest request;
    request.style = style;
    request.caption = std::string(kalendo::trimRight(kalendo::fieldText(caption, 256)));
    request.schemePath = kalendo::SchemeFile::resolvePath(folder);
    request.schemeNumber = scheme;
    request.returnsText = returnsText;
    request.today = kalendo::systemClock().today();
    request.start = kalendo::startingDate(text, returnsText, request.today);
    request.functions = &functions;
    request.locale = &kalendo::LocaleForms::system();
    {
        std::lock_guard lock(exportedStateMutex());
        request.range = exportedRange();
        request.place = {klXPos, klYPos};
    }

    const kalendo::PickerOutcome outcome = kalendo::runPicker(request);
    lastStatus = static_cast<std::int32_t>(outcome.status);
    if (outcome.status != kalendo::PickerStatus::Shown) {
        return {};
    }
    std::lock_guard lock(exportedStateMutex());
    exportRange(outcome.range);
    klXPos = outcome.place.x;
    klYPos = outcome.place.y;
    if (outcome.mode == kalendo::PasteMode::None || outcome.day <= 0) {
        return {};
    }
    if (!returnsText) {
        return std::to_string(outcome.day);
    }
    const kalendo::WorkingScheme loaded = kalendo::loadWorkingScheme(folder, scheme);
    return kalendo::combinePaste(outcome.mode, text, functions.formatDate(outcome.day, loaded),
                                 caret);
}

}  // namespace

const char* KALENDO(const char* text, const char* caption, const char* folder, int32_t scheme,
                    int32_t returnType, const char* style, int32_t caret) {
    thread_local std::string buffer;
    lastStatus = 0;
    try {
        const std::string_view folderText = kalendo::fieldText(folder, sizeof KalendoPath);
        const int styleNo = styleNumber(style);
        if (styleNo == kDataOnlyStyle) {
            std::lock_guard lock(exportedStateMutex());
            buffer = kalendo::dataOnlyCall(kalendo::loadWorkingScheme(folderText, scheme),
                                           kalendo::systemClock(), kalendo::LocaleForms::system());
        } else {
            // The field's text may be the caller's own result field, which is overwritten below.
            std::unique_lock lock(exportedStateMutex());
            const std::string existing(kalendo::fieldText(text, sizeof KalendoReturnField));
            lock.unlock();
            buffer =
                windowCall(existing, caption, folderText, scheme, returnType == 0, styleNo, caret);
        }
    } catch (...) {
        buffer.clear();
    }
    if (lastStatus == 0) {
        std::lock_guard lock(exportedStateMutex());
        kalendo::storeText(KalendoReturnField, sizeof KalendoReturnField, buffer);
    }
    return buffer.c_str();
}

int32_t klPickerStatus(void) {
    return lastStatus;
}
