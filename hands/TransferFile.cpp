/*
 * Moves deal files in and out of the one work file, and reads and writes whole files. Writes go to
 * a name with ".part" appended and are renamed into place, and the partial file is removed on
 * failure. A destination is therefore either replaced whole or left as it was. Reads check the
 * path with checkPlainFile first. Every failure is a storage FileError naming the file and the
 * reason, except for remove's fixed message.
 */
#include "hands/TransferFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace tarvo {

namespace {
FileError fileProblem(const std::string& what, const std::filesystem::path& path,
                      const std::string& reason) {
    return FileError::storage(what + " " + path.string() + ": " + reason);
}
}  // namespace

std::filesystem::path TransferFile::workFolder(const std::filesystem::path& dataFolder) {
    // Write access is tested with access() on the folder itself. If the temporary folder cannot be
    // found either, the error is dropped and the path is empty.
    if (access(dataFolder.c_str(), W_OK) == 0)
        return dataFolder;
    std::error_code ignored;
    return std::filesystem::temp_directory_path(ignored);
}

Status TransferFile::remove() const {
    std::error_code error;
    // The error_code form of remove reports no error for a missing file, so only a real failure
    // gives the fixed message, whatever its cause.
    std::filesystem::remove(path_, error);
    if (error)
        return FileError{FileErrorKind::AccessDenied, "Read Only Attribute set",
                         "Check the Trans.asc File"};
    return success();
}

Status TransferFile::copyFrom(const std::filesystem::path& source) const {
    // The check comes before the copy, so a pipe or a device is refused instead of read.
    if (auto plain = checkPlainFile(source); !plain)
        return plain;
    std::error_code error;
    // Any earlier work file is replaced.
    std::filesystem::copy_file(source, path_, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error)
        return fileProblem("Cannot copy", source, error.message());
    return success();
}

Status TransferFile::write(std::string_view bytes) const {
    return writeWholeFile(path_, bytes);
}

Result<std::uintmax_t> TransferFile::size() const {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path_, error);
    if (error)
        return fileProblem("Cannot read", path_, error.message());
    return bytes;
}

Result<std::string> TransferFile::read() const {
    return readWholeFile(path_);
}

Status TransferFile::copyTo(const std::filesystem::path& destination) const {
    // Through a temporary file, so that a failed copy leaves the old destination as it was.
    auto temporary = destination;
    // For example, "deals.pbn" is copied to "deals.pbn.part" beside it, and rename then puts that
    // file in place of the destination.
    temporary += ".part";
    std::error_code error;
    std::filesystem::copy_file(path_, temporary, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (!error)
        std::filesystem::rename(temporary, destination, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return fileProblem("Cannot save", destination, error.message());
    }
    return success();
}

Status checkPlainFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // status follows links, so a link to a plain file counts as a plain file. A missing file gives
    // the not_found type without an error; other failures leave none or unknown with the error
    // set.
    switch (status.type()) {
        case std::filesystem::file_type::regular:
            // errno here is the value access() has just set.
            if (access(path.c_str(), R_OK) != 0)
                return fileProblem("Cannot read", path, std::strerror(errno));
            return success();
        case std::filesystem::file_type::not_found:
            return fileProblem("Cannot read", path, "there is no such file");
        case std::filesystem::file_type::directory:
            return fileProblem("Cannot read", path, "it is a folder, not a deal file");
        case std::filesystem::file_type::none:
        case std::filesystem::file_type::unknown:
            return fileProblem("Cannot read", path, error ? error.message() : "unknown file type");
        default:
            return fileProblem("Cannot read", path,
                               "it is not a plain file but a pipe, socket or device");
    }
}

Result<std::string> readWholeFile(const std::filesystem::path& path) {
    if (auto plain = checkPlainFile(path); !plain)
        return plain.error();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fileProblem("Cannot read", path, std::strerror(errno));
    // Reads to the end of the file. Reaching the end does not set bad(), so only a stream error
    // fails the read.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return fileProblem("Cannot read", path, "read error");
    return bytes;
}

Status writeWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    auto temporary = path;
    temporary += ".part";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return fileProblem("Cannot write", path, std::strerror(errno));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing before the check makes a failed buffered write show in the stream state.
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return fileProblem("Cannot write", path, "write error");
        }
    }
    std::error_code error;
    // If the rename fails, the old file at path stays as it was and the partial file is removed.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return fileProblem("Cannot write", path, error.message());
    }
    return success();
}

}  // namespace tarvo
