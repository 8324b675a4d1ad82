#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "data/Statement.h"

struct sqlite3;

namespace tarvo {

// One SQLite connection: a main file with further files attached under schema names.
// Throws StoreException on failures.
class Database {
  public:
    enum class Mode { ReadOnly, ReadWriteCreate };
    explicit Database(const std::filesystem::path& mainFile, Mode mode = Mode::ReadWriteCreate);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    void attach(const std::filesystem::path& file, std::string_view schema);
    void execute(std::string_view sql);
    std::unique_ptr<Statement> prepare(std::string_view sql) {
        return std::make_unique<Statement>(db_, sql);
    }
    std::int64_t scalar(std::string_view sql);
    // How long a statement waits for another connection's lock (5 seconds unless told).
    void setBusyTimeout(int milliseconds);
    // Rows changed by the last statement.
    int changes();
    sqlite3* handle() { return db_; }

    // Transaction nesting depth, kept by Transaction.
    int& transactionDepth() { return depth_; }

  private:
    sqlite3* db_ = nullptr;
    int depth_ = 0;
};

}  // namespace tarvo
