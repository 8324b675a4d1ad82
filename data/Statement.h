#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tarvo {

// A prepared SQL statement: bind by position (from 1), step, read columns (from 0).
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const std::string& value) {
        return bind(index, std::string_view(value));
    }
    Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, const StoredValue& value);

    // True while a row is available; throws StoreException on an error.
    bool step();
    // Runs a statement that returns no rows; returns the SQLite result code.
    int execute();
    void reset();

    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    // The column's value with its stored type.
    StoredValue value(int column) const;

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace tarvo
