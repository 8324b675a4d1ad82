#include "data/IniFile.h"

#include <strings.h>

#include <fstream>
#include <sstream>

namespace tarvo {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The section name of a "[name]" line, or nullopt for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trim(line);
    if (line.size() < 2 || line.front() != '[')
        return std::nullopt;
    std::size_t close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trim(line.substr(1, close - 1));
}

bool isComment(std::string_view line) {
    line = trim(line);
    return line.empty() || line.front() == ';' || line.front() == '#';
}

}  // namespace

IniFile IniFile::load(const std::filesystem::path& path) {
    IniFile ini;
    ini.path_ = path;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ini.lines_.push_back(line);
    }
    return ini;
}

std::optional<std::size_t> IniFile::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto name = sectionName(lines_[i]);
        if (name && sameText(*name, trim(section)))
            return i;
    }
    return std::nullopt;
}

std::size_t IniFile::sectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && !sectionName(lines_[i]))
        ++i;
    return i;
}

std::optional<std::size_t> IniFile::findKey(std::size_t header, std::string_view key) const {
    for (std::size_t i = header + 1; i < sectionEnd(header); ++i) {
        if (isComment(lines_[i]))
            continue;
        std::string_view line = lines_[i];
        std::size_t eq = line.find('=');
        if (eq != std::string_view::npos && sameText(trim(line.substr(0, eq)), trim(key)))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    auto header = findSection(section);
    if (!header)
        return std::nullopt;
    auto line = findKey(*header, key);
    if (!line)
        return std::nullopt;
    std::string_view text = lines_[*line];
    std::string_view value = trim(text.substr(text.find('=') + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

std::string IniFile::value(std::string_view section, std::string_view key,
                           std::string_view fallback) const {
    auto found = value(section, key);
    return found ? *found : std::string(fallback);
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    std::string entry = std::string(trim(key)) + "=" + std::string(value);
    auto header = findSection(section);
    if (!header) {
        if (!lines_.empty() && !trim(lines_.back()).empty())
            lines_.emplace_back();
        lines_.push_back("[" + std::string(trim(section)) + "]");
        lines_.push_back(entry);
        return;
    }
    if (auto line = findKey(*header, key)) {
        lines_[*line] = entry;
        return;
    }
    // After the section's last non-blank line.
    std::size_t at = sectionEnd(*header);
    while (at > *header + 1 && trim(lines_[at - 1]).empty())
        --at;
    lines_.insert(lines_.begin() + static_cast<long>(at), entry);
}

void IniFile::remove(std::string_view section, std::string_view key) {
    auto header = findSection(section);
    if (!header)
        return;
    if (auto line = findKey(*header, key))
        lines_.erase(lines_.begin() + static_cast<long>(*line));
}

Status IniFile::save() const {
    std::error_code ec;
    if (path_.has_parent_path())
        std::filesystem::create_directories(path_.parent_path(), ec);
    std::filesystem::path temporary = path_;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const auto& line : lines_)
            out << line << "\n";
        out.flush();
        if (!out)
            return FileError::storage("The settings file " + path_.string() +
                                      " cannot be written.");
    }
    std::filesystem::rename(temporary, path_, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return FileError::storage("The settings file " + path_.string() + " cannot be written.");
    }
    return success();
}

std::string IniFile::read(const std::filesystem::path& path, std::string_view section,
                          std::string_view key, std::string_view fallback) {
    return load(path).value(section, key, fallback);
}

Status IniFile::write(const std::filesystem::path& path, std::string_view section,
                      std::string_view key, std::string_view value) {
    IniFile ini = load(path);
    ini.setValue(section, key, value);
    return ini.save();
}

}  // namespace tarvo
