#include "PasteText.h"

#include <vector>

#include "Text.h"

namespace kalendo {

namespace {

std::string joined(const std::vector<std::string_view>& parts) {
    std::string result;
    for (const std::string_view part : parts) {
        const std::string_view trimmed = trimRight(part);
        if (trimmed.empty()) {
            continue;
        }
        if (!result.empty()) {
            result += ' ';
        }
        result += trimmed;
    }
    return result;
}

}  // namespace

std::string combinePaste(PasteMode mode, std::string_view existing, std::string_view date,
                         int caret) {
    switch (mode) {
        case PasteMode::None:
            return {};
        case PasteMode::Replace:
            return joined({date});
        case PasteMode::AtBeginning:
            return joined({date, existing});
        case PasteMode::AtEnd:
            return joined({existing, date});
        case PasteMode::AtCursor: {
            const std::size_t before = caret > 1 ? static_cast<std::size_t>(caret - 1) : 0;
            const std::string head = cutText(existing, before);
            const std::string_view tail = existing.substr(head.size());
            return joined({head, date, tail});
        }
    }
    return {};
}

}  // namespace kalendo
