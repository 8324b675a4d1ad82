#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// Text from a file as a message can show it: printable ASCII as it is, other bytes as \xNN,
// cut to `limit` characters with "..." after.
std::string printableText(std::string_view text, std::size_t limit = 40);

}  // namespace tarvo
