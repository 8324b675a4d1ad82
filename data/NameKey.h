#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// The rules of a name that is a key (event names, category descriptions): trailing blanks are
// not part of it (the store pads with blanks), and two names are the same key when they differ
// only in the case of their letters, accented and non-Latin letters included.
class NameKey {
  public:
    // The name as stored: without trailing blanks.
    static std::string trimmed(std::string_view name);
    // The name folded to one case, for comparing keys: "Éric " and "éric" fold alike.
    static std::string folded(std::string_view name);
    // Why the text cannot be stored in a one-line field (a tab, a line break or another
    // control character, or bytes that are not UTF-8); nullopt when it can.
    static std::optional<std::string> refusal(std::string_view text, std::string_view what);
};

}  // namespace tarvo
