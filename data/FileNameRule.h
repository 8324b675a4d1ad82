#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// The 8-character base name of an event's transfer file, made from a text (the event's name):
// at most its first 32 characters; the first kept if it is a letter, else "A"; of the rest only
// letters and digits; cut to 8 characters. "1st Club Night!" gives "AstClubN".
std::string deriveFileName(std::string_view text);

}  // namespace tarvo
