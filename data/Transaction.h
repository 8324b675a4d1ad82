#pragma once

#include <string>

#include "data/Result.h"

struct sqlite3;

namespace tarvo {

// A unit of change over one or more data files: everything or nothing. Nests: an inner
// transaction is a savepoint of the outer one. Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(sqlite3* db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    Transaction(Transaction&& other) noexcept;
    ~Transaction();

    bool active() const { return active_; }
    Status commit();
    void rollback();

private:
    sqlite3* db_ = nullptr;
    std::string name_;
    bool active_ = false;
};

}  // namespace tarvo
