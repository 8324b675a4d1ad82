#include "reports/PaintingSession.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace tarvo::reports {

namespace {
char kName[] = "tarvo";
char kPlatformSwitch[] = "-platform";
char kOffscreen[] = "offscreen";
}  // namespace

PaintingSession::PaintingSession() : argv_{kName, kPlatformSwitch, kOffscreen, nullptr} {
    if (QCoreApplication::instance())
        return;
    // Qt's own default for a missing runtime folder, without its warning on stderr.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + QStringLiteral("/runtime-%1").arg(getuid());
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

PaintingSession::~PaintingSession() = default;

}  // namespace tarvo::reports
