#include "dealer/PortTable.h"

#include <algorithm>
#include <cctype>

namespace tarvo {

int PortTable::slotNumberOf(const std::string& deviceName) {
    std::string lower = deviceName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto at = lower.find("com");
    int number = 0;
    if (at != std::string::npos) {
        for (std::size_t i = at + 3; i < lower.size() && i < at + 5; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(lower[i])))
                break;
            number = number * 10 + (lower[i] - '0');
        }
    }
    return number >= 1 && number <= kSlots ? number : kSlots;
}

int PortTable::openSlotOf(int handle) const {
    for (int n = 1; n <= kSlots; ++n) {
        if (slot(n).isOpen && slot(n).handle == handle)
            return n;
    }
    return 0;
}

int PortTable::slotOf(int handle) const {
    for (int n = 1; n <= kSlots; ++n) {
        if (slot(n).handle == handle)
            return n;
    }
    return 0;
}

}  // namespace tarvo
