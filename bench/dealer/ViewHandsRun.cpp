// A whole run through the dealing window, as a director would start it, measured: the longest
// time the GUI thread went without serving a 10 ms heartbeat while dealing, and the program's
// CPU time against wall time. Optionally saves screenshots of the window in the middle of the
// run. The machine is whatever the settings' port maps to (a tarvo-machine on a link, or
// "virtual"), or with --virtual one the window starts itself.
//
//   tarvo_view_hands_run --data DIR --event N [--virtual] [--pace MS] [--box-pause MS]
//                        [--shot FILE] [--shot-board B] [--no-heartbeat]
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

#include "dealer/windows/ViewHands.h"
#include "shell/AppContext.h"
#include "shell/PrepareEvent.h"

namespace {

// Times every event the GUI thread dispatches from its own loop: the longest one is the
// longest time the program's own work held the thread, whatever else the machine was doing.
class TimedApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (depth_ > 0 || !measuring)
            return QApplication::notify(receiver, event);
        ++depth_;
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = threadCpu();
        bool done = QApplication::notify(receiver, event);
        if (!skipThisEvent) {
            longest = std::max(longest, timer.nsecsElapsed());
            longestCpu = std::max(longestCpu, threadCpu() - cpuBefore);
        }
        skipThisEvent = false;
        --depth_;
        return done;
    }

    static double threadCpu() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec + now.tv_nsec / 1e9;
    }

    bool measuring = false;
    bool skipThisEvent = false;  // the measuring's own work, such as saving a screenshot
    qint64 longest = 0;          // nanoseconds of wall time
    double longestCpu = 0;       // seconds of the GUI thread's CPU time

  private:
    int depth_ = 0;
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    TimedApplication app(argc, argv);
    std::string data = ".";
    std::string shot;
    int event = 1;
    int shotBoard = 3;
    bool virtualMachine = false;
    bool heartbeat = true;
    tarvo::VirtualMachineOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        auto value = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (word == "--data") {
            data = value();
        } else if (word == "--event") {
            event = std::stoi(value());
        } else if (word == "--virtual") {
            virtualMachine = true;
        } else if (word == "--pace") {
            options.pace = std::chrono::milliseconds(std::stoi(value()));
        } else if (word == "--box-pause") {
            options.boxPause = std::chrono::milliseconds(std::stoi(value()));
        } else if (word == "--shot") {
            shot = value();
        } else if (word == "--shot-board") {
            shotBoard = std::stoi(value());
        } else if (word == "--no-heartbeat") {
            heartbeat = false;
        } else {
            std::cerr << "unknown option " << word << '\n';
            return 2;
        }
    }

    tarvo::AppContext context(tarvo::AppPaths::forDataFolder(data));
    auto prepared = tarvo::PrepareEvent(context, event);
    if (!prepared) {
        std::cerr << prepared.error().text << '\n';
        return 1;
    }
    tarvo::ViewHands window(context, event);
    window.resize(1280, 1024);
    window.move(0, 0);
    window.show();
    if (virtualMachine)
        window.startVirtualMachine(options);

    QElapsedTimer wall;
    QElapsedTimer sinceBeat;
    qint64 longestGap = 0;
    double cpuAtStart = 0;
    bool shotTaken = shot.empty();
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        if (sinceBeat.isValid())
            longestGap = std::max(longestGap, sinceBeat.elapsed());
        sinceBeat.start();
        if (!shotTaken && window.board().number == shotBoard &&
            window.findChild<QLabel*>("N")->text() == "08") {
            window.grab().save(QString::fromStdString(shot));
            shotTaken = true;
            app.skipThisEvent = true;
            sinceBeat.start();
        }
    });
    QObject::connect(&window, &tarvo::ViewHands::dealingEnded, [&] {
        double cpu = cpuSeconds() - cpuAtStart;
        double seconds = wall.elapsed() / 1000.0;
        std::printf("Status: %s\n", window.status().toStdString().c_str());
        std::printf("Last board shown: %d\n", window.board().number);
        if (heartbeat)
            std::printf("Longest gap between 10 ms heartbeats: %lld ms\n",
                        static_cast<long long>(longestGap));
        std::printf("Longest single event handled on the GUI thread: %.1f ms (%.1f ms of CPU)\n",
                    app.longest / 1e6, app.longestCpu * 1e3);
        std::printf("Wall %.2f s, CPU %.3f s, CPU/wall %.2f %%\n", seconds, cpu,
                    100.0 * cpu / seconds);
        if (const auto* machine = window.virtualMachine())
            std::printf("Virtual machine: %d boards as stored, %d mismatches\n",
                        machine->countOf("deal "), machine->countOf("MISMATCH"));
        std::fflush(stdout);
        app.exit(window.status().endsWith("Whole set has been dealt. Well done!") ? 0 : 1);
    });
    QTimer::singleShot(1000, [&] {
        cpuAtStart = cpuSeconds();
        wall.start();
        app.measuring = true;
        if (heartbeat)
            beat.start(10);
        window.DealFromHere();
    });
    return app.exec();
}
