#include "PickerScheme.h"

#include "Text.h"

namespace kalendo {

PickerScheme::PickerScheme(std::string path, std::int32_t number)
    : file_(std::move(path)), number_(number) {
    reload();
}

void PickerScheme::reload() {
    record_ = file_.loadOrDefaults(number_);
    working_ = WorkingScheme(record_);
    colors_ = SchemeColors::from(record_);
}

QString PickerScheme::text(const std::string& field, const char* fallback) const {
    const QString value = QString::fromStdString(std::string(trimRight(field))).trimmed();
    return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}

}  // namespace kalendo
