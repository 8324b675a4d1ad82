// The picker's entry point with C linkage.
#include <charconv>
#include <cstdint>
#include <string>

#include "DataOnlyCall.h"
#include "ExportedState.h"
#include "LocaleForms.h"
#include "Text.h"
#include "WorkingScheme.h"
#include "kalendo.h"

namespace {

constexpr int kDataOnlyStyle = 99;

int styleNumber(const char* style) {
    const std::string_view digits = kalendo::trimRight(kalendo::fieldText(style, 64));
    const std::size_t begin = digits.find_first_not_of(' ');
    int number = 0;
    if (begin != std::string_view::npos) {
        std::from_chars(digits.data() + begin, digits.data() + digits.size(), number);
    }
    return number;
}

}  // namespace

const char* KALENDO(const char* /*text*/, const char* /*caption*/, const char* folder,
                    int32_t scheme, int32_t /*returnType*/, const char* style, int32_t /*caret*/) {
    thread_local std::string buffer;
    try {
        const kalendo::WorkingScheme loaded =
            kalendo::loadWorkingScheme(kalendo::fieldText(folder, sizeof KalendoPath), scheme);
        buffer = styleNumber(style) == kDataOnlyStyle
                     ? kalendo::dataOnlyCall(loaded, kalendo::systemClock(),
                                             kalendo::LocaleForms::system())
                     : std::string{};
    } catch (...) {
        buffer.clear();
    }
    kalendo::storeText(KalendoReturnField, sizeof KalendoReturnField, buffer);
    return buffer.c_str();
}
