#include "data/Statement.h"

#include <sqlite3.h>

#include "data/StoreException.h"

namespace tarvo {

bool StoreException::isUniqueViolation() const {
    return code_ == SQLITE_CONSTRAINT_UNIQUE || code_ == SQLITE_CONSTRAINT_PRIMARYKEY;
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK)
        throw StoreException(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement& Statement::bind(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bind(int index, const StoredValue& value) {
    switch (value.type) {
        case StoredValue::Type::Null:
            sqlite3_bind_null(stmt_, index);
            break;
        case StoredValue::Type::Integer:
            sqlite3_bind_int64(stmt_, index, value.integer);
            break;
        case StoredValue::Type::Real:
            sqlite3_bind_double(stmt_, index, value.real);
            break;
        case StoredValue::Type::Text:
            bind(index, std::string_view(value.bytes));
            break;
        case StoredValue::Type::Blob:
            sqlite3_bind_blob(stmt_, index, value.bytes.data(), static_cast<int>(value.bytes.size()),
                              SQLITE_TRANSIENT);
            break;
    }
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    int code = sqlite3_extended_errcode(db_);
    std::string text = sqlite3_errmsg(db_);
    sqlite3_reset(stmt_);
    throw StoreException(code, text);
}

int Statement::execute() {
    while (step()) {
    }
    return SQLITE_DONE;
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string Statement::text(int column) const {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string();
}

StoredValue Statement::value(int column) const {
    StoredValue value;
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            value.type = StoredValue::Type::Integer;
            value.integer = integer(column);
            break;
        case SQLITE_FLOAT:
            value.type = StoredValue::Type::Real;
            value.real = real(column);
            break;
        case SQLITE_TEXT:
            value.type = StoredValue::Type::Text;
            value.bytes = text(column);
            break;
        case SQLITE_BLOB: {
            value.type = StoredValue::Type::Blob;
            auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
            if (p)
                value.bytes.assign(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
            break;
        }
        default:
            break;
    }
    return value;
}

}  // namespace tarvo
