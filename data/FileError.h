#pragma once

#include <string>

namespace tarvo {

enum class FileErrorKind {
    DuplicateKey,          // "Duplicate Key Error"
    ReferentialIntegrity,  // "Referential Integrity Delete Error"
    NotDeleted,            // "Record was not deleted"
    NotFound,              // "No Records"
    InvalidValue,          // a field outside its width or range
    AccessDenied,          // "File Access Error"
    Busy,                  // another program holds the file's lock: "File In Use"
    Conflict,              // the record was changed by another user since it was read
    NewerLayout,           // a file written by a newer version of the program
    Storage,               // any other failure of the store
};

// A failure of the file layer, carrying the operator texts (title and message).
struct FileError {
    FileErrorKind kind = FileErrorKind::Storage;
    std::string title;
    std::string text;

    static FileError duplicateKey(const std::string& keyName);
    static FileError referencedFrom(const std::string& fileName);
    static FileError notDeleted(const std::string& errorText, const std::string& fileName);
    static FileError notFound(const std::string& what);
    static FileError invalidValue(const std::string& text);
    static FileError accessDenied(const std::string& errorText);
    static FileError storage(const std::string& text);
    // `holder` as lockHolder() gives it; empty when unknown.
    static FileError busy(const std::string& fileLabel, const std::string& holder);
    // `fields` names the fields ("EVE:NAME, EVE:BOARDS") both users changed.
    static FileError conflict(const std::string& fileLabel, const std::string& fields);
    static FileError newerLayout(const std::string& fileLabel, int stored, int known);
};

}  // namespace tarvo
