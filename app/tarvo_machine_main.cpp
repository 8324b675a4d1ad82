// tarvo-machine: a virtual dealing machine on a pseudo-terminal.
#include <signal.h>

#include <filesystem>
#include <iostream>
#include <thread>

#include "dealer/VirtualMachineArgs.h"
#include "dealer/VirtualMachineHost.h"

int main(int argc, char** argv) {
    using namespace tarvo;
    VirtualMachineArgs args;
    try {
        args = VirtualMachineArgs::parse({argv + 1, argv + argc});
    } catch (const std::invalid_argument& e) {
        std::cerr << "tarvo-machine: " << e.what() << "\nusage: " << VirtualMachineArgs::kUsage
                  << "\n";
        return 2;
    }
    if (args.help) {
        std::cout << "usage: " << VirtualMachineArgs::kUsage << "\n";
        return 0;
    }
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    VirtualMachineHost host(args.options);
    if (!args.link.empty()) {
        std::error_code ignored;
        std::filesystem::remove(args.link, ignored);
        std::filesystem::create_symlink(host.devicePath(), args.link);
    }
    std::cout << host.devicePath() << std::endl;
    std::thread([&host, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        host.stop();
    }).detach();
    host.run([](const std::string& line) { std::cout << line << std::endl; });

    const VirtualMachine& machine = host.machine();
    std::cout << "boards started " << machine.boardsStarted() << ", finished "
              << machine.boardsFinished() << ", mismatches " << machine.mismatches() << std::endl;
    if (!args.link.empty())
        std::filesystem::remove(args.link);
    return machine.mismatches() == 0 ? 0 : 1;
}
