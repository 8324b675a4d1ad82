/*
 * Loads the calendar shared library from a list of candidates and binds its picker function and
 * the exported buffers it reads and writes. prepare() fills blank settings before the first use,
 * and pick() sets the return type, calls the picker and reads its answer out of the exported
 * return field. The fixed sizes here mirror those buffers: every write goes through copyInto and
 * every read through rightTrimmed, both bounded by the buffer's size. Nothing works until load()
 * has succeeded, which available() reports.
 */
#include "ui/KalendoLibrary.h"

#include <cstring>
#include <optional>

#include <QDir>
#include <QFileInfo>

#include "shell/Preferences.h"
#include "ui/PickerPlacer.h"

namespace tarvo::ui {

namespace {

// Sizes of the exported KalendoPath, KalendoScheme and KalendoReturnField arrays, terminator
// included.
constexpr std::size_t kPathSize = 256;
constexpr std::size_t kSchemeSize = 21;
constexpr std::size_t kReturnFieldSize = 4001;

void copyInto(char* target, std::size_t size, const std::string& text) {
    // At most size - 1 bytes are copied and a terminator always follows; 30 characters into the
    // 21-byte scheme keep the first 20.
    std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(target, text.data(), n);
    target[n] = '\0';
}

QString rightTrimmed(const char* text, std::size_t size) {
    // strnlen stops at the buffer's end even when no terminator is there, and trailing blanks are
    // dropped, so "1   " reads as "1".
    QString value = QString::fromUtf8(text, static_cast<qsizetype>(strnlen(text, size)));
    while (!value.isEmpty() && value.back().isSpace())
        value.chop(1);
    return value;
}

}  // namespace

QStringList KalendoLibrary::candidates(const QString& programFolder) {
    QStringList list;
    // The environment's choice comes first; the final bare name "kalendo" is left to QLibrary's
    // search of the system's library path.
    if (QString fromEnvironment = qEnvironmentVariable("TARVO_KALENDO"); !fromEnvironment.isEmpty())
        list << fromEnvironment;
    QDir program(programFolder);
    list << program.filePath(QStringLiteral("libkalendo.so"))
         << program.filePath(QStringLiteral("../kalendo/libkalendo.so"))
         << program.filePath(QStringLiteral("../lib/libkalendo.so")) << QStringLiteral("kalendo");
    return list;
}

bool KalendoLibrary::load(const QStringList& candidates) {
    QStringList failures;
    for (const QString& candidate : candidates) {
        // A path with a slash that does not exist is skipped without a recorded failure; bare
        // names are always tried.
        if (candidate.contains('/') && !QFileInfo::exists(candidate))
            continue;
        library_.setFileName(candidate);
        // A candidate counts only when it both loads and exports every required name; otherwise
        // its error is kept and it is unloaded before the next.
        if (library_.load() && bind()) {
            error_.clear();
            return true;
        }
        failures << library_.errorString();
        library_.unload();
    }
    // With no failures recorded, no candidate file existed at all.
    error_ = failures.isEmpty() ? QStringLiteral("libkalendo.so was not found")
                                : failures.join(QStringLiteral("; "));
    return false;
}

bool KalendoLibrary::bind() {
    // klXPos and klYPos may be missing; the six other names are required.
    picker_ = reinterpret_cast<Picker>(library_.resolve("KALENDO"));
    path_ = reinterpret_cast<char*>(library_.resolve("KalendoPath"));
    type_ = reinterpret_cast<std::uint8_t*>(library_.resolve("KalendoType"));
    scheme_ = reinterpret_cast<char*>(library_.resolve("KalendoScheme"));
    returnType_ = reinterpret_cast<std::uint8_t*>(library_.resolve("KalendoReturnType"));
    returnField_ = reinterpret_cast<char*>(library_.resolve("KalendoReturnField"));
    xPos_ = reinterpret_cast<std::int32_t*>(library_.resolve("klXPos"));
    yPos_ = reinterpret_cast<std::int32_t*>(library_.resolve("klYPos"));
    if (picker_ && path_ && type_ && scheme_ && returnType_ && returnField_)
        return true;
    // available() tests only picker_, so clearing it marks the library unusable.
    picker_ = nullptr;
    return false;
}

void KalendoLibrary::prepare(const Preferences& preferences, const QString& dataFolder) {
    if (!available())
        return;
    if (rightTrimmed(scheme_, kSchemeSize).isEmpty())
        copyInto(scheme_, kSchemeSize, "1");
    if (*type_ == 0)
        *type_ = 1;
    // A trailing slash is added, so "/data/tarvo" is stored as "/data/tarvo/", cut to 255 bytes if
    // longer.
    if (rightTrimmed(path_, kPathSize).isEmpty() && !dataFolder.isEmpty()) {
        QString folder = QDir(dataFolder).absolutePath();
        if (!folder.endsWith('/'))
            folder += '/';
        copyInto(path_, kPathSize, folder.toStdString());
    }
    (void)preferences.clearCalendarStyles(path().toStdString());
}

QString KalendoLibrary::path() const {
    // Null before a successful load; the same guard holds for type() and scheme().
    return path_ ? rightTrimmed(path_, kPathSize) : QString();
}

int KalendoLibrary::type() const {
    return type_ ? *type_ : 0;
}

QString KalendoLibrary::scheme() const {
    return scheme_ ? rightTrimmed(scheme_, kSchemeSize) : QString();
}

std::string KalendoLibrary::pick(const std::string& fieldText, const std::string& caption,
                                 ReturnType returnType, int caret, const QWidget* field) {
    if (!available())
        return {};
    // Beside the field, not where the last picker was left (over the form it filled).
    std::optional<PickerPlacer> placer;
    // The position is reset and a PickerPlacer made only when a field is given and both position
    // exports exist; the placer lives until pick() returns.
    if (field && xPos_ && yPos_) {
        *xPos_ = 0;
        *yPos_ = 0;
        placer.emplace(field);
    }
    *returnType_ = static_cast<std::uint8_t>(returnType);
    const std::string folder = path().toStdString();
    const std::string style = std::to_string(*type_);
    // A scheme of "1" gives 1; text that is not a number gives 0.
    const std::int32_t schemeNumber = this->scheme().toInt();
    // While true, KeyHandler's filter lets every key through to the picker's window.
    picking_ = true;
    picker_(fieldText.c_str(), caption.c_str(), folder.c_str(), schemeNumber,
            static_cast<std::int32_t>(returnType), style.c_str(), caret + 1);
    picking_ = false;
    // The answer is read from the exported return field; the function's own return value is not
    // used.
    return rightTrimmed(returnField_, kReturnFieldSize).toStdString();
}

}  // namespace tarvo::ui
