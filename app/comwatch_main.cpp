// comwatch: prints every serial transfer the program reports, in hex and as text.
#include <ctime>
#include <iostream>
#include <string>

#include "dealer/MonitorChannel.h"
#include "dealer/MonitorListener.h"

int main(int argc, char** argv) {
    using namespace tarvo;
    std::filesystem::path path = MonitorChannel::defaultSocketPath();
    const char* usage =
        "usage: comwatch [--socket PATH]\n"
        "Prints every serial transfer a running tarvo reports.\n";
    std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::cout << usage;
        return 0;
    }
    if (argc == 3 && first == "--socket") {
        path = argv[2];
    } else if (argc != 1) {
        std::cerr << "comwatch: "
                  << (first == "--socket" ? "--socket needs a path" : "unknown option " + first)
                  << "\n"
                  << usage;
        return 2;
    }
    try {
        MonitorListener listener(path);
        std::cout << "comwatch: listening on " << path.string() << std::endl;
        while (true) {
            if (auto report = listener.receive()) {
                std::time_t now = std::time(nullptr);
                char stamp[16];
                std::strftime(stamp, sizeof stamp, "%H:%M:%S", std::localtime(&now));
                std::cout << stamp << "  " << report->describe() << std::endl;
            }
        }
    } catch (const std::runtime_error& e) {
        std::cerr << "comwatch: " << e.what() << "\n";
        return 1;
    }
}
