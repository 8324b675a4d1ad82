#pragma once

#include <string>

#include "data/Result.h"

namespace tarvo {

class Database;

// A unit of change over one or more data files: everything or nothing. Nests: an inner
// transaction is a savepoint of the outer one. Rolls back unless committed.
class Transaction {
  public:
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    ~Transaction();

    bool active() const { return active_; }
    Status commit();
    void rollback();

  private:
    Database* db_;
    int level_ = 0;
    bool active_ = false;
};

}  // namespace tarvo
