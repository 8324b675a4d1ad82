#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// Name rules of deal files and events.

// The event name an imported file gets: the last 12 characters of the path (blanks at the end
// removed), without the folders and without the extension. "C:\DEALS\X1.BRI" gives "X1",
// "...\MYLONGNAME1.BRI" gives "ONGNAME1". Both "\" and "/" separate folders.
std::string bareImportName(std::string_view path);

// The 8-character base name of an export file: from the typed name when it is not blank (cut
// before its first "."), otherwise from the event name; the first character a letter ("A" in
// place of anything else), then only letters and digits. Never empty.
std::string BuildExportName(std::string_view typedName, std::string_view eventName);

}  // namespace tarvo
