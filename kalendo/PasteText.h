#pragma once

#include <string>
#include <string_view>

namespace kalendo {

// How the picked date goes into the caller's field.
enum class PasteMode { None = 0, Replace = 1, AtBeginning = 2, AtEnd = 3, AtCursor = 4 };

// The field's new text: the date alone, before or after the existing text, or at the caret
// (a 1-based character position: caret 2 in "abc" gives "a <date> bc"). Parts lose their
// trailing blanks and are joined by one blank; an empty part adds no blank. None gives "".
std::string combinePaste(PasteMode mode, std::string_view existing, std::string_view date,
                         int caret);

}  // namespace kalendo
