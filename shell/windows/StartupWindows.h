#pragma once

#include <string>

namespace tarvo {

class AppContext;

// The start-up steps that show windows before the frame opens. Each waits for its window
// while the event loop runs, so the windows paint and answer.
class StartupWindows {
  public:
    enum class Repair { None, GoOn, EndProgram };

    // The "BadFile" offer: when `badFile` names a data file, asks whether to fix it. Yes tells
    // the operator that the program closes, runs Fix on that file, clears the entry and ends
    // the program; No goes on without repairing.
    static Repair offerRepair(AppContext& context, const std::string& badFile);

    // The upgrade of the data files for a new program version, or on "/upgrade": the file
    // manager tags every file, freshens them and closes. True when every file was freshened.
    static bool runUpgrade(AppContext& context);
};

}  // namespace tarvo
