#include "data/FileError.h"

namespace tarvo {

FileError FileError::duplicateKey(const std::string& keyName) {
    return {FileErrorKind::DuplicateKey, "Duplicate Key Error",
            "Adding this record creates a duplicate entry for the key: " + keyName};
}

FileError FileError::referencedFrom(const std::string& fileName) {
    return {FileErrorKind::ReferentialIntegrity, "Referential Integrity Delete Error",
            "This record is referenced from the file " + fileName +
                ". This record cannot be deleted while these references exist."};
}

FileError FileError::notDeleted(const std::string& errorText, const std::string& fileName) {
    return {FileErrorKind::NotDeleted, "Record was not deleted",
            "An error (" + errorText + ") was experienced when deleting a record from the " +
                fileName + " file."};
}

FileError FileError::notFound(const std::string& what) {
    return {FileErrorKind::NotFound, "No Records", what};
}

FileError FileError::invalidValue(const std::string& text) {
    return {FileErrorKind::InvalidValue, "Invalid Entry", text};
}

FileError FileError::accessDenied(const std::string& errorText) {
    return {FileErrorKind::AccessDenied, "File Access Error",
            "This option requires exclusive file access.|Please ensure no other users are in the "
            "system. |An error occured trying to open the file : Error " +
                errorText};
}

FileError FileError::storage(const std::string& text) {
    return {FileErrorKind::Storage, "Error", text};
}

FileError FileError::busy(const std::string& fileLabel, const std::string& holder) {
    return {FileErrorKind::Busy, "File In Use",
            "The " + fileLabel + " file is in use by " +
                (holder.empty() ? std::string("another program") : holder) +
                " and was not released within 5 seconds.|The file is not damaged. Wait until "
                "that program has finished, or close it, and try again."};
}

FileError FileError::conflict(const std::string& fileLabel, const std::string& fields) {
    return {FileErrorKind::Conflict, "Record Changed",
            "This record of the " + fileLabel +
                " file was changed by another user since you read it (" + fields +
                ").|Nothing was written: read the record again and make your change once more."};
}

FileError FileError::newerLayout(const std::string& fileLabel, int stored, int known) {
    return {FileErrorKind::NewerLayout, "Newer File Layout",
            "The " + fileLabel + " file was written by a newer version of the program (layout " +
                std::to_string(stored) + "; this version knows layout " + std::to_string(known) +
                ").|It is left unchanged: use the newer version of the program."};
}

}  // namespace tarvo
