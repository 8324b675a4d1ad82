#include "data/Transaction.h"

#include "data/Database.h"
#include "data/StoreException.h"

namespace tarvo {

namespace {
std::string savepoint(int level) {
    return "tarvo_sp" + std::to_string(level);
}
}  // namespace

Transaction::Transaction(Database& db) : db_(&db) {
    int& depth = db.transactionDepth();
    level_ = depth + 1;
    // The outermost level takes the write lock at once, so two programs never deadlock
    // half-way through a change.
    db.execute(level_ == 1 ? std::string("BEGIN IMMEDIATE") : "SAVEPOINT " + savepoint(level_));
    depth = level_;
    active_ = true;
}

Transaction::Transaction(Transaction&& other) noexcept
    : db_(other.db_), level_(other.level_), active_(other.active_) {
    other.active_ = false;
}

Transaction::~Transaction() {
    if (active_)
        rollback();
}

Status Transaction::commit() {
    if (!active_)
        return FileError::storage("No transaction is active.");
    try {
        db_->execute(level_ == 1 ? std::string("COMMIT") : "RELEASE " + savepoint(level_));
    } catch (const StoreException& e) {
        rollback();
        return FileError::storage(e.what());
    }
    active_ = false;
    db_->transactionDepth() = level_ - 1;
    return success();
}

void Transaction::rollback() {
    if (!active_)
        return;
    active_ = false;
    db_->transactionDepth() = level_ - 1;
    try {
        if (level_ == 1) {
            db_->execute("ROLLBACK");
        } else {
            db_->execute("ROLLBACK TO " + savepoint(level_) + "; RELEASE " + savepoint(level_));
        }
    } catch (const StoreException&) {
        // SQLite already rolled the transaction back (e.g. after an I/O error); nothing to undo.
    }
}

}  // namespace tarvo
