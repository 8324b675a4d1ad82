#include "reports/PaintingSession.h"

#include <QGuiApplication>

namespace tarvo::reports {

namespace {
char kName[] = "tarvo";
char kPlatformSwitch[] = "-platform";
char kOffscreen[] = "offscreen";
}  // namespace

PaintingSession::PaintingSession() : argv_{kName, kPlatformSwitch, kOffscreen, nullptr} {
    if (!QCoreApplication::instance())
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

PaintingSession::~PaintingSession() = default;

}  // namespace tarvo::reports
