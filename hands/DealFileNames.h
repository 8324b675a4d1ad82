#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// Name rules of deal files and events.

// The event name an imported file gets: the last 12 characters of the path (blanks at the end
// removed), without the folders and without the extension. "C:\DEALS\X1.BRI" gives "X1",
// "...\MYLONGNAME1.BRI" gives "ONGNAME1". Both "\" and "/" separate folders. Characters, not
// bytes: a path that is not UTF-8 is read as Windows-1252, and control characters become
// blanks, so that the name can always be stored. A name that is only an extension (".pbn")
// gives "".
std::string bareImportName(std::string_view path);

// The name an import tries when `base` is taken: `attempt` 1 gives "<base> This name already
// exists", 2 and on add the number ("... exists 2"); the base is cut so that the whole fits
// `width` characters.
std::string takenName(std::string_view base, int attempt, std::size_t width = 50);

// The 8-character base name of an export file: from the typed name when it is not blank (cut
// before its first "."), otherwise from the event name; the first character a letter ("A" in
// place of anything else), then only letters and digits. Never empty.
std::string BuildExportName(std::string_view typedName, std::string_view eventName);

}  // namespace tarvo
