// comwatch: prints every serial transfer the program reports, in hex and as text.
#include <ctime>
#include <iostream>
#include <string>

#include "dealer/MonitorChannel.h"
#include "dealer/MonitorListener.h"

int main(int argc, char** argv) {
    using namespace tarvo;
    std::filesystem::path path = MonitorChannel::defaultSocketPath();
    if (argc == 3 && std::string(argv[1]) == "--socket") {
        path = argv[2];
    } else if (argc != 1) {
        std::cerr << "usage: comwatch [--socket PATH]\n";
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
