#include "hands/ExportLog.h"

#include <sstream>
#include <vector>

#include "hands/TransferFile.h"

namespace tarvo {

namespace {
struct Entry {
    std::int32_t event = 0;
    std::string hash;
    std::string path;
};

std::string key(const std::filesystem::path& file) {
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(file, error);
    return (error ? std::filesystem::absolute(file) : canonical).string();
}

// FNV-1a over the file's bytes; empty when it cannot be read.
std::string contentHash(const std::filesystem::path& file) {
    auto bytes = readWholeFile(file);
    if (!bytes)
        return {};
    std::uint64_t hash = 1469598103934665603ull;
    for (char c : bytes.value()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    std::ostringstream out;
    out << std::hex << hash;
    return out.str();
}

std::vector<Entry> readEntries(const std::filesystem::path& log) {
    std::vector<Entry> entries;
    auto text = readWholeFile(log);
    if (!text)
        return entries;
    std::istringstream lines(text.value());
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        Entry entry;
        std::string event;
        if (std::getline(fields, event, '\t') && std::getline(fields, entry.hash, '\t') &&
            std::getline(fields, entry.path)) {
            try {
                entry.event = std::stoi(event);
            } catch (const std::exception&) {
                continue;
            }
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}
}  // namespace

bool ExportLog::writtenFor(std::int32_t event, const std::filesystem::path& destination) const {
    const std::string path = key(destination);
    for (const Entry& entry : readEntries(path_))
        if (entry.path == path)
            return entry.event == event && !entry.hash.empty() &&
                   entry.hash == contentHash(destination);
    return false;
}

Status ExportLog::record(std::int32_t event, const std::filesystem::path& destination) const {
    const std::string path = key(destination);
    std::string text;
    for (const Entry& entry : readEntries(path_))
        if (entry.path != path)
            text += std::to_string(entry.event) + "\t" + entry.hash + "\t" + entry.path + "\n";
    text += std::to_string(event) + "\t" + contentHash(destination) + "\t" + path + "\n";
    return writeWholeFile(path_, text);
}

}  // namespace tarvo
