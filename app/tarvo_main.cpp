#include <iostream>
#include <string>
#include <vector>

#include "app/commands/CommandLine.h"
#include "app/desktop/Desktop.h"
#include "reports/HeapTuning.h"

int main(int argc, char** argv) {
    tarvo::reports::keepLargeBuffersInHeap();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (tarvo::CommandLine::namesNoCommand(arguments)) {
        if (!tarvo::Desktop::displayAvailable())
            return tarvo::Desktop::runWithoutDisplay(arguments, std::cout);
        return tarvo::Desktop::run(argc, argv, arguments);
    }
    return tarvo::CommandLine::run(arguments, std::cin, std::cout, std::cerr);
}
