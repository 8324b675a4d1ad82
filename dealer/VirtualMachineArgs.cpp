#include "dealer/VirtualMachineArgs.h"

#include <algorithm>
#include <stdexcept>

namespace tarvo {

namespace {

int number(const std::string& option, const std::string& text) {
    try {
        std::size_t used = 0;
        int value = std::stoi(text, &used);
        if (used == text.size() && value >= 0)
            return value;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument(option + " needs a number, not \"" + text + "\"");
}

}  // namespace

VirtualMachineArgs VirtualMachineArgs::parse(const std::vector<std::string>& words) {
    static const std::vector<std::string> kValued{"--pace",  "--box-pause", "--boxes", "--seed",
                                                  "--fault", "--verify",    "--first", "--link"};
    VirtualMachineArgs args;
    int first = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& option = words[i];
        if (option == "--help" || option == "-h") {
            args.help = true;
            return args;
        }
        if (std::find(kValued.begin(), kValued.end(), option) == kValued.end())
            throw std::invalid_argument("unknown option " + option);
        if (i + 1 >= words.size())
            throw std::invalid_argument(option + " needs a value");
        const std::string& value = words[++i];
        if (option == "--pace") {
            args.options.pace = std::chrono::milliseconds(number(option, value));
        } else if (option == "--box-pause") {
            args.options.boxPause = std::chrono::milliseconds(number(option, value));
        } else if (option == "--boxes") {
            args.options.boxes = number(option, value);
        } else if (option == "--seed") {
            args.options.seed = static_cast<unsigned>(number(option, value));
        } else if (option == "--fault") {
            auto fault = MachineFault::parse(value);
            if (!fault)
                throw std::invalid_argument("\"" + value + "\" is no fault");
            args.options.faults.push_back(*fault);
        } else if (option == "--verify") {
            args.verifyFile = value;
            try {
                args.options.expected = DealFile::read(value);
            } catch (const std::runtime_error& e) {
                throw std::invalid_argument(e.what());
            }
        } else if (option == "--first") {
            first = number(option, value);
        } else {
            args.link = value;
        }
    }
    if (first > 0) {
        auto& boards = args.options.expected;
        auto from = std::find_if(boards.begin(), boards.end(),
                                 [first](const FileBoard& board) { return board.number == first; });
        if (from == boards.end())
            throw std::invalid_argument("--first " + std::to_string(first) +
                                        ": the file to verify has no such board");
        boards.erase(boards.begin(), from);
    }
    return args;
}

}  // namespace tarvo
