#include "dealer/MachineFault.h"

#include <regex>

namespace tarvo {

std::optional<MachineFault> MachineFault::parse(const std::string& text) {
    static const std::regex form(
        R"(([a-z]+|[0-9]{1,3})@([0-9]{1,2})(?:x([0-9]{1,2}))?(?:/([0-9]{1,4}))?)");
    std::smatch match;
    if (!std::regex_match(text, match, form))
        return std::nullopt;
    MachineFault fault;
    std::string what = match[1].str();
    if (what == "silence") {
        fault.kind = Kind::Silence;
    } else if (what == "garbage") {
        fault.kind = Kind::Garbage;
    } else if (what == "extra") {
        fault.kind = Kind::ExtraCard;
    } else if (what == "exit") {
        fault.kind = Kind::Exit;
    } else if (what == "xoff") {
        fault.kind = Kind::Xoff;
    } else if (std::isdigit(static_cast<unsigned char>(what[0])) && std::stoi(what) <= 255) {
        fault.reply = static_cast<std::uint8_t>(std::stoi(what));
    } else {
        return std::nullopt;
    }
    fault.card = std::stoi(match[2].str());
    if (fault.card > 52)
        return std::nullopt;
    if (match[3].matched)
        fault.times = std::stoi(match[3].str());
    if (match[4].matched)
        fault.board = std::stoi(match[4].str());
    if (fault.times < 1 || fault.board < 1)
        return std::nullopt;
    return fault;
}

}  // namespace tarvo
