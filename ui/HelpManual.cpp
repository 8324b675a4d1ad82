/*
 * Opens the built or installed help collection through a private copy in a writable work folder
 * and a QHelpEngine on that copy. The constructor runs open() once and keeps its outcome in
 * ready_, with the reason for a failure in error_. topic(), start(), pageData() and title() return
 * empty values whenever ready_ is false, so callers check ready() before showing anything.
 * locate() is a separate static search for the collection file.
 */
#include "ui/HelpManual.h"

#include <QDir>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpLink>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace tarvo::ui {

namespace {

// The copy is made again when the built or installed collection is newer.
bool stale(const QString& copy, const QString& original) {
    // True when the copy is missing or its modification time is earlier than the original's; equal
    // times keep the copy.
    QFileInfo made(copy);
    return !made.exists() || made.lastModified() < QFileInfo(original).lastModified();
}

}  // namespace

HelpManual::HelpManual(const QString& collection, const QString& workFolder) {
    ready_ = open(collection, workFolder);
}

HelpManual::~HelpManual() = default;

// Candidates are tried in order; the first that is a regular file wins, and its canonical path has
// links and ".." resolved.
QString HelpManual::locate(const QString& programFolder) {
    QStringList candidates;
    const QString fromEnvironment = qEnvironmentVariable("TARVO_HELP");
    if (!fromEnvironment.isEmpty()) {
        // The variable may name the collection itself or the folder holding it, so both forms are
        // tried.
        candidates << fromEnvironment
                   << QDir(fromEnvironment).filePath(QString::fromLatin1(kCollectionName));
    }
    const QDir program(programFolder);
    // Both paths are relative to the program folder, so a program in /opt/x/bin gives
    // /opt/x/share/tarvo/help/tarvo.qhc first.
    candidates << program.filePath(QStringLiteral("../share/tarvo/help/") + kCollectionName)
               << program.filePath(QStringLiteral("../help/") + kCollectionName);
    for (const QString& candidate : candidates) {
        QFileInfo file(candidate);
        if (file.isFile())
            return file.canonicalFilePath();
    }
    return {};
}

// Each step depends on the one before; the first failure sets error_ and returns false, leaving
// engine_ as far as it got.
bool HelpManual::open(const QString& collection, const QString& workFolder) {
    if (collection.isEmpty() || !QFileInfo(collection).isFile()) {
        error_ = QStringLiteral("The manual is not installed.");
        return false;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(workFolder)) {
        error_ = QStringLiteral("No folder for the manual's index: ") + workFolder;
        return false;
    }
    const QString copy = QDir(workFolder).filePath(QString::fromLatin1(kCollectionName));
    if (stale(copy, collection)) {
        // An out-of-date copy is deleted before a fresh one is written to the same path.
        QFile::remove(copy);
        QHelpEngineCore original(collection);
        if (!original.setupData() || !original.copyCollectionFile(copy)) {
            error_ = QStringLiteral("The manual could not be read: ") + original.error();
            return false;
        }
    }
    // The engine works on the copy, so the writes setReadOnly(false) allows go into the work
    // folder, not beside the original.
    engine_ = std::make_unique<QHelpEngine>(copy);
    engine_->setReadOnly(false);
    // No filter: contents, index and search cover the whole manual.
    engine_->setUsesFilterEngine(true);
    if (!engine_->setupData()) {
        error_ = QStringLiteral("The manual could not be read: ") + engine_->error();
        return false;
    }
    // The copy names the documentation by a path relative to itself; register it afresh when
    // that no longer leads to it (the collection was moved or the copy was made elsewhere).
    const QStringList registered = engine_->registeredDocumentations();
    if (registered.isEmpty()) {
        error_ = QStringLiteral("The manual's collection holds no documentation.");
        return false;
    }
    // Only the first registered namespace is used, both for start() and for registering again.
    namespace_ = registered.first();
    const QString documentation = engine_->documentationFileName(namespace_);
    if (!QFileInfo(documentation).isFile()) {
        // The shipped collection is opened again only to learn where its documentation file is;
        // the broken registration is dropped before that file is registered.
        QHelpEngineCore original(collection);
        original.setupData();
        const QString shipped = original.documentationFileName(namespace_);
        engine_->unregisterDocumentation(namespace_);
        if (!engine_->registerDocumentation(shipped)) {
            error_ = QStringLiteral("The manual's pages are missing: ") + shipped;
            return false;
        }
    }
    return true;
}

// Keywords are tried in the given order and the first link of the first one that has any is
// returned; for {"~EVE_Date", "~UpdateEvents"} where only the second is known, its page comes
// back.
QUrl HelpManual::topic(const QStringList& keywords) const {
    if (!ready_)
        return {};
    for (const QString& keyword : keywords) {
        const QList<QHelpLink> links = engine_->documentsForIdentifier(keyword);
        if (!links.isEmpty())
            return links.first().url;
    }
    return {};
}

QUrl HelpManual::start() const {
    if (!ready_)
        return {};
    // The first page is always manual/index.html under the documentation's namespace.
    return QUrl(QStringLiteral("qthelp://%1/manual/index.html").arg(namespace_));
}

QByteArray HelpManual::pageData(const QUrl& page) const {
    return ready_ ? engine_->fileData(page) : QByteArray();
}

QString HelpManual::title(const QUrl& page) const {
    // Compiled once; only the first title element counts, whatever its case.
    static const QRegularExpression titleTag(QStringLiteral("<title>([^<]*)</title>"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto match = titleTag.match(QString::fromUtf8(pageData(page)));
    if (!match.hasMatch())
        return {};
    // The captured text is decoded as HTML, so "Dates &amp; Times" becomes "Dates & Times".
    return QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText().trimmed();
}

}  // namespace tarvo::ui
