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

}  // namespace tarvo
