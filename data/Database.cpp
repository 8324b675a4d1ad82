#include "data/Database.h"

#include <sqlite3.h>

#include "data/NameKey.h"
#include "data/StoreException.h"

namespace tarvo {

namespace {
// tarvo_fold(text): a name key folded to one case (see NameKey).
void foldFunction(sqlite3_context* context, int, sqlite3_value** arguments) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    std::string folded =
        NameKey::folded(text ? std::string_view(text, static_cast<std::size_t>(
                                                          sqlite3_value_bytes(arguments[0])))
                             : std::string_view());
    sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}
}  // namespace

Database::Database(const std::filesystem::path& mainFile, Mode mode) {
    int flags =
        SQLITE_OPEN_NOMUTEX | (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
                                                      : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(mainFile.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string text = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreException(rc, text + " (" + mainFile.string() + ")");
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_create_function(db_, "tarvo_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            foldFunction, nullptr, nullptr);
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::attach(const std::filesystem::path& file, std::string_view schema) {
    Statement attach(db_, "ATTACH DATABASE ?1 AS " + std::string(schema));
    attach.bind(1, file.string()).execute();
}

void Database::execute(std::string_view sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw StoreException(sqlite3_extended_errcode(db_), text);
    }
}

std::int64_t Database::scalar(std::string_view sql) {
    Statement statement(db_, sql);
    return statement.step() ? statement.integer(0) : 0;
}

void Database::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

int Database::changes() {
    return sqlite3_changes(db_);
}

}  // namespace tarvo
