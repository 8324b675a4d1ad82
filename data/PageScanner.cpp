#include "data/PageScanner.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace tarvo {

namespace {

constexpr std::size_t kFileHeaderSize = 100;
constexpr unsigned char kIndexInterior = 0x02;
constexpr unsigned char kIndexLeaf = 0x0a;
constexpr unsigned char kTableInterior = 0x05;
constexpr unsigned char kTableLeaf = 0x0d;

std::uint32_t bigEndian(const std::string& data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(i)]);
    return value;
}

// Reads bytes of a page with every access checked against its end.
class Cursor {
  public:
    Cursor(const std::string& page, std::size_t at, std::size_t end)
        : page_(page), at_(at), end_(end) {}

    std::optional<std::int64_t> varint() {
        std::uint64_t value = 0;
        for (int i = 0; i < 9; ++i) {
            if (at_ >= end_)
                return std::nullopt;
            auto byte = static_cast<unsigned char>(page_[at_++]);
            if (i == 8)
                return static_cast<std::int64_t>((value << 8) | byte);
            value = (value << 7) | (byte & 0x7f);
            if (!(byte & 0x80))
                return static_cast<std::int64_t>(value);
        }
        return std::nullopt;
    }
    std::size_t position() const { return at_; }

  private:
    const std::string& page_;
    std::size_t at_;
    std::size_t end_;
};

std::optional<StoredValue> readValue(const std::string& page, std::size_t& at, std::size_t end,
                                     std::int64_t serialType) {
    StoredValue value;
    auto need = [&](std::size_t n) { return at + n <= end; };
    auto integerOf = [&](int bytes) {
        std::uint64_t raw = 0;
        for (int i = 0; i < bytes; ++i)
            raw = (raw << 8) | static_cast<unsigned char>(page[at + static_cast<std::size_t>(i)]);
        if (bytes < 8 && (raw & (std::uint64_t{1} << (bytes * 8 - 1))))
            raw |= ~std::uint64_t{0} << (bytes * 8);  // sign extension
        at += static_cast<std::size_t>(bytes);
        return static_cast<std::int64_t>(raw);
    };
    static constexpr int kIntegerWidths[] = {0, 1, 2, 3, 4, 6, 8};
    if (serialType == 0) {
        value.type = StoredValue::Type::Null;
    } else if (serialType >= 1 && serialType <= 6) {
        int width = kIntegerWidths[serialType];
        if (!need(static_cast<std::size_t>(width)))
            return std::nullopt;
        value.type = StoredValue::Type::Integer;
        value.integer = integerOf(width);
    } else if (serialType == 7) {
        if (!need(8))
            return std::nullopt;
        auto bits = static_cast<std::uint64_t>(integerOf(8));
        value.type = StoredValue::Type::Real;
        std::memcpy(&value.real, &bits, sizeof bits);
    } else if (serialType == 8 || serialType == 9) {
        value.type = StoredValue::Type::Integer;
        value.integer = serialType - 8;
    } else if (serialType >= 12) {
        auto length = static_cast<std::size_t>((serialType - (serialType % 2 ? 13 : 12)) / 2);
        if (!need(length))
            return std::nullopt;
        value.type = serialType % 2 ? StoredValue::Type::Text : StoredValue::Type::Blob;
        value.bytes = page.substr(at, length);
        at += length;
    } else {
        return std::nullopt;  // 10 and 11 are reserved
    }
    return value;
}

// Decodes a record payload lying wholly in [at, end).
std::optional<std::vector<StoredValue>> readRecord(const std::string& page, std::size_t at,
                                                   std::size_t end) {
    Cursor header(page, at, end);
    auto headerSize = header.varint();
    if (!headerSize || *headerSize < 1 || at + static_cast<std::size_t>(*headerSize) > end)
        return std::nullopt;
    std::size_t headerEnd = at + static_cast<std::size_t>(*headerSize);
    std::vector<std::int64_t> types;
    Cursor typeCursor(page, header.position(), headerEnd);
    while (typeCursor.position() < headerEnd) {
        auto type = typeCursor.varint();
        if (!type || *type < 0)
            return std::nullopt;
        types.push_back(*type);
    }
    std::vector<StoredValue> values;
    std::size_t body = headerEnd;
    for (std::int64_t type : types) {
        auto value = readValue(page, body, end, type);
        if (!value)
            return std::nullopt;
        values.push_back(std::move(*value));
    }
    if (body != end)
        return std::nullopt;
    return values;
}

}  // namespace

PageScanner::PageScanner(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::uint32_t pageSize = 4096;
    std::uint32_t reserved = 0;
    if (data.size() >= kFileHeaderSize && data.compare(0, 16, std::string("SQLite format 3\0", 16)) == 0) {
        std::uint32_t stored = bigEndian(data, 16, 2);
        if (stored == 1)
            stored = 65536;
        if (stored >= 512 && stored <= 65536 && (stored & (stored - 1)) == 0)
            pageSize = stored;
        reserved = static_cast<unsigned char>(data[20]);
    }
    usable_ = pageSize - reserved;
    std::set<std::uint32_t> free = freePages(data, pageSize);
    std::size_t pages = data.size() / pageSize;
    for (std::size_t number = 1; number <= pages; ++number) {
        if (free.count(static_cast<std::uint32_t>(number)))
            continue;
        std::string page = data.substr((number - 1) * pageSize, pageSize);
        if (!scanPage(page, number == 1 ? kFileHeaderSize : 0))
            ++lostPages_;
    }
    if (data.size() >= kFileHeaderSize) {
        // The header's own count of pages: fewer on disk means the file was cut short.
        std::uint32_t recorded = bigEndian(data, 28, 4);
        if (recorded > pages && recorded < pages + 1000000)
            lostPages_ += static_cast<int>(recorded - pages);
    }
}

std::set<std::uint32_t> PageScanner::freePages(const std::string& data,
                                               std::uint32_t pageSize) const {
    std::set<std::uint32_t> free;
    if (data.size() < kFileHeaderSize)
        return free;
    std::uint32_t pages = static_cast<std::uint32_t>(data.size() / pageSize);
    std::uint32_t trunk = bigEndian(data, 32, 4);
    std::set<std::uint32_t> seen;
    while (trunk >= 2 && trunk <= pages && seen.insert(trunk).second) {
        free.insert(trunk);
        std::size_t at = static_cast<std::size_t>(trunk - 1) * pageSize;
        std::uint32_t count = bigEndian(data, at + 4, 4);
        if (count > (pageSize - 8) / 4)
            break;
        for (std::uint32_t i = 0; i < count; ++i)
            free.insert(bigEndian(data, at + 8 + 4 * i, 4));
        trunk = bigEndian(data, at, 4);
    }
    return free;
}

bool PageScanner::scanPage(const std::string& page, std::size_t headerAt) {
    if (page.size() < headerAt + 8)
        return false;
    auto type = static_cast<unsigned char>(page[headerAt]);
    if (type == kTableInterior)
        return true;
    if (type != kTableLeaf && type != kIndexLeaf && type != kIndexInterior)
        return false;
    std::size_t headerSize = type == kIndexInterior ? 12 : 8;
    std::uint32_t cells = bigEndian(page, headerAt + 3, 2);
    std::size_t pointers = headerAt + headerSize;
    std::size_t end = std::min<std::size_t>(usable_, page.size());
    if (pointers + 2 * static_cast<std::size_t>(cells) > end)
        return false;  // garbage that happened to start with a page type
    // Largest payload kept on the page itself; longer records spill to overflow pages.
    std::size_t maxLocal = type == kTableLeaf ? usable_ - 35 : (usable_ - 12) * 64 / 255 - 23;
    for (std::uint32_t i = 0; i < cells; ++i) {
        std::size_t cellAt = bigEndian(page, pointers + 2 * i, 2);
        if (cellAt < pointers + 2 * static_cast<std::size_t>(cells) || cellAt >= end) {
            ++brokenCells_;
            continue;
        }
        Cursor cell(page, type == kIndexInterior ? cellAt + 4 : cellAt, end);
        auto payload = cell.varint();
        std::optional<std::int64_t> rowid = 0;
        if (type == kTableLeaf)
            rowid = cell.varint();
        if (!payload || !rowid || *payload < 0 || static_cast<std::size_t>(*payload) > maxLocal ||
            cell.position() + static_cast<std::size_t>(*payload) > end) {
            ++brokenCells_;
            continue;
        }
        auto values =
            readRecord(page, cell.position(), cell.position() + static_cast<std::size_t>(*payload));
        if (!values) {
            ++brokenCells_;
            continue;
        }
        ScannedRecord record{*rowid, std::move(*values)};
        if (type == kTableLeaf) {
            tableRecords_.push_back(std::move(record));
        } else if (!record.values.empty() &&
                   record.values.back().type == StoredValue::Type::Integer) {
            record.rowid = record.values.back().integer;
            indexRecords_.push_back(std::move(record));
        }
    }
    return true;
}

}  // namespace tarvo
