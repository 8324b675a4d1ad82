#include <iostream>
#include <string>
#include <vector>

#include "app/commands/CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (tarvo::CommandLine::namesNoCommand(arguments)) {
        std::cout << "Tarvo: the windows are not built yet; run 'tarvo --help' for the commands.\n";
        return 0;
    }
    return tarvo::CommandLine::run(arguments, std::cin, std::cout, std::cerr);
}
