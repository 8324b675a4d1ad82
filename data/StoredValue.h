#pragma once

#include <cstdint>
#include <string>

namespace tarvo {

// One value of a stored record as the file holds it, whatever its column.
struct StoredValue {
    enum class Type { Null, Integer, Real, Text, Blob };
    Type type = Type::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes;  // text or blob

    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

}  // namespace tarvo
