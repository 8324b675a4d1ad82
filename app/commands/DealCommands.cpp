#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>
#include <ostream>
#include <thread>

#include "app/commands/CommandRegistry.h"
#include "app/commands/CommandSupport.h"
#include "app/commands/UsageError.h"
#include "data/IniFile.h"
#include "data/Store.h"
#include "dealer/DealSession.h"
#include "dealer/HandTableNavigator.h"
#include "dealer/MonitorChannel.h"
#include "dealer/OperatorInput.h"
#include "dealer/PollDriver.h"
#include "dealer/SerialLayer.h"
#include "dealer/StreamPanel.h"
#include "dealer/SystemPortDirectory.h"
#include "dealer/VirtualMachineHost.h"
#include "shell/AppContext.h"
#include "shell/PrepareEvent.h"

namespace tarvo {

namespace {

constexpr const char* kVirtual = "virtual";

// Ctrl+C, and SIGTERM or SIGHUP (a logout), as a descriptor the driver can wait on, for as long
// as the object lives: each stops the machine as Ctrl+C does, instead of killing the program.
class InterruptDescriptor {
  public:
    InterruptDescriptor() {
        sigset_t interrupt;
        sigemptyset(&interrupt);
        for (int number : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&interrupt, number);
        pthread_sigmask(SIG_BLOCK, &interrupt, &previous_);
        fd_ = signalfd(-1, &interrupt, SFD_CLOEXEC | SFD_NONBLOCK);
    }
    ~InterruptDescriptor() {
        if (fd_ >= 0)
            close(fd_);
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    int fd() const { return fd_; }

  private:
    sigset_t previous_{};
    int fd_ = -1;
};

// A virtual machine served by a thread for the length of one command.
class VirtualMachineRun {
  public:
    explicit VirtualMachineRun(VirtualMachineOptions options) : host_(std::move(options)) {
        thread_ = std::thread([this] {
            host_.run([this](const std::string& line) {
                std::lock_guard lock(mutex_);
                if (line.rfind("MISMATCH", 0) == 0)
                    mismatches_.push_back(line);
            });
        });
    }
    ~VirtualMachineRun() { finish(); }
    const std::string& devicePath() const { return host_.devicePath(); }
    void finish() {
        if (!thread_.joinable())
            return;
        host_.stop();
        thread_.join();
    }
    // Called after finish().
    void report(std::ostream& out) const {
        for (const auto& line : mismatches_)
            out << "Virtual machine: " << line << '\n';
        out << "Virtual machine: " << host_.machine().boardsFinished() << " boards delivered, "
            << mismatches_.size() << " not as stored\n";
    }
    bool allAsStored() const { return mismatches_.empty(); }

  private:
    VirtualMachineHost host_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> mismatches_;
};

int milliseconds(const CommandArgs& args, const std::string& name, int fallback) {
    auto text = args.option(name);
    if (!text)
        return fallback;
    return static_cast<int>(CommandSupport::number(*text, "--" + name, 0, 60'000));
}

DealingSettings dealingSettings(const Config& config, const AppContext& context,
                                std::ostream& warnings) {
    DealingSettings settings;
    settings.serialPort = config.serialPort;
    settings.barCoded = config.barCoded();
    settings.autoForward = config.autoForward == 1;
    settings.smartSuitDisplay = config.smartSuitDisplay == 1;
    std::string silence = IniFile::read(context.paths().userIni(), "Dealing", "SilenceSeconds");
    if (!silence.empty()) {
        bool digits =
            silence.size() <= 6 && silence.find_first_not_of("0123456789") == std::string::npos;
        if (digits && std::stoi(silence) > 0) {
            settings.silenceLimit = std::chrono::seconds(std::stoi(silence));
        } else {
            warnings
                << "SilenceSeconds \"" << silence
                << "\" in the settings is not a number of seconds; using "
                << std::chrono::duration_cast<std::chrono::seconds>(settings.silenceLimit).count()
                << ".\n";
        }
    }
    return settings;
}

// A device named by path must exist; say so in plain words, with both ways to name the right
// one, before anything is tried on it.
void checkDevice(const std::optional<std::string>& device, int port, bool fromOption,
                 const AppContext& context) {
    std::string com = "Com" + std::to_string(port);
    std::string ways =
        "Give the machine's device with --port DEVICE (or --port virtual), or "
        "name it as " +
        com + "=DEVICE in the [Ports] section of " + context.paths().userIni().string() + ".";
    if (!device || device->empty()) {
        throw CommandFailure("No serial port was found for " + com +
                             " (CON:SERIAL_PORT of the settings). " + ways);
    }
    if (device->find('/') == std::string::npos || std::filesystem::exists(*device))
        return;
    throw CommandFailure(
        "The serial port " + *device + " does not exist" +
        (fromOption ? " (given with --port). " : " (" + com + " of the settings). ") + ways);
}

std::string endOfDealing(DealSession::Outcome outcome) {
    switch (outcome) {
        case DealSession::Outcome::Dealt:
            return "";
        case DealSession::Outcome::Stopped:
            return "Dealing was stopped before the end.";
        case DealSession::Outcome::MachineLost:
            return "The dealing machine was lost; dealing ended before the end.";
        default:
            return "A board was not dealt; dealing ended there.";
    }
}

int deal(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words, {"run"});
    CommandSupport::expect(args, {"port", "board", "run", "pace", "box-pause"}, 1, 1);
    auto event = static_cast<std::int32_t>(
        CommandSupport::number(args.positional()[0], "event number", 1, 32767));
    Store& store = CommandSupport::startedStore(context);
    PreparedEvent prepared = CommandSupport::check(PrepareEvent(context, event));
    Config config = store.config().fetch().value_or(Config{});
    DealingSettings settings = dealingSettings(config, context, io.err);

    // Without --board the lowest stored board: a set may start anywhere.
    std::optional<Hand> start;
    if (auto board = args.option("board")) {
        auto number =
            static_cast<std::int32_t>(CommandSupport::number(*board, "board number", 1, 999));
        start = store.hands().fetch(event, number);
        if (!start) {
            throw CommandFailure("Event " + std::to_string(event) + " has no board " +
                                 std::to_string(number) + ".");
        }
    } else {
        start = store.hands().first(event);
        if (!start)
            throw CommandFailure("Event " + std::to_string(event) + " has no boards stored.");
    }
    const std::int32_t boardNumber = start->number;
    HandTableNavigator boards(store.hands(), event, *start);

    SystemPortDirectory directory(context.paths().userIni());
    std::optional<std::string> device = args.option("port");
    if (device) {
        if (settings.serialPort < 1 || settings.serialPort > 4)
            settings.serialPort = 1;
        directory.assign(settings.serialPort, *device);
    } else {
        device = directory.devicePath(settings.serialPort);
    }
    bool run = args.flag("run");
    std::unique_ptr<VirtualMachineRun> machine;
    if (device == kVirtual) {
        VirtualMachineOptions options;
        options.pace = std::chrono::milliseconds(milliseconds(args, "pace", 25));
        options.boxPause = std::chrono::milliseconds(milliseconds(args, "box-pause", 1000));
        // The boards in the order they are sent: the first from B, then the rest of the set.
        for (const Hand& hand : store.hands().ofEvent(event)) {
            if (hand.number >= boardNumber && (run || options.expected.empty()))
                options.expected.push_back({hand.number, PocketTable::fromHand(hand, false)});
        }
        InterruptDescriptor quietDuringStart;  // the machine's thread takes no Ctrl+C
        machine = std::make_unique<VirtualMachineRun>(std::move(options));
        directory.assign(settings.serialPort, machine->devicePath());
        io.out << "Virtual machine on " << machine->devicePath() << std::endl;
    } else if (settings.serialPort >= 1 && settings.serialPort <= 4) {
        checkDevice(device, settings.serialPort, args.option("port").has_value(), context);
    }

    InterruptDescriptor interrupt;
    std::unique_ptr<OperatorInput> keys;
    if (io.inFd >= 0)
        keys = std::make_unique<OperatorInput>(io.inFd, interrupt.fd());
    std::unique_ptr<StreamPanel> panelHolder = keys ? std::make_unique<StreamPanel>(*keys, io.out)
                                                    : std::make_unique<StreamPanel>(io.in, io.out);
    StreamPanel& panel = *panelHolder;
    PortTable ports;
    MonitorChannel monitor;
    SerialLayer serial(ports, monitor, directory, panel, context.pcmcia);
    PollDriver driver(serial, panel, interrupt.fd());
    driver.watchKeys(keys.get());
    DealSession session(settings, boards);
    driver.apply(session, session.DrawHands());
    auto now = DealerClock::now();
    driver.run(session, run ? session.DealFromHere(now) : session.DealOneOnly(now));
    driver.apply(session, session.closeWindow());

    bool asStored = true;
    if (machine) {
        machine->finish();
        machine->report(io.out);
        asStored = machine->allAsStored();
    }
    io.out << std::flush;
    if (std::string end = endOfDealing(session.outcome()); !end.empty())
        io.err << end << std::endl;
    return session.outcome() == DealSession::Outcome::Dealt && asStored ? 0 : 1;
}

// A Config field as `config show` prints it and `config set` checks and stores it.
struct ConfigField {
    std::string group;    // the settings window's tab
    std::string caption;  // the setting's caption there
    std::string name;
    std::function<std::string(const Config&)> show;
    std::function<void(Config&, const std::string&)> set;  // throws UsageError
};

std::function<void(Config&, const std::string&)> textOf(std::string Config::*field,
                                                        const std::string& name,
                                                        std::size_t width) {
    return [=](Config& config, const std::string& value) {
        if (value.size() > width) {
            throw UsageError(name + " holds at most " + std::to_string(width) + " characters.");
        }
        config.*field = value.substr(0, value.find_last_not_of(' ') + 1);
    };
}

std::function<void(Config&, const std::string&)> choiceOf(std::string Config::*field,
                                                          const std::string& name,
                                                          std::vector<std::string> choices) {
    return [=](Config& config, const std::string& value) {
        for (const auto& choice : choices) {
            if (choice == value) {
                config.*field = value;
                return;
            }
        }
        std::string list;
        for (const auto& choice : choices)
            list += (list.empty() ? "\"" : ", \"") + choice + "\"";
        throw UsageError(name + " must be one of " + list + ".");
    };
}

template <typename T>
std::function<void(Config&, const std::string&)> numberOf(T Config::*field, const std::string& name,
                                                          int low, int high) {
    return [=](Config& config, const std::string& value) {
        config.*field = static_cast<T>(CommandSupport::number(value, name, low, high));
    };
}

std::function<void(Config&, const std::string&)> decimalOf(Decimal Config::*field,
                                                           const std::string& name) {
    return [=](Config& config, const std::string& value) {
        auto parsed = Decimal::parse(value, 2);
        if (!parsed || !parsed->fits(7) || parsed->scaled() < 0) {
            throw UsageError(name + " must be a number from 0 to 99999.99 with two decimals.");
        }
        config.*field = *parsed;
    };
}

std::vector<ConfigField> configFields() {
    auto text = [](std::string Config::*field) {
        return [field](const Config& c) { return c.*field; };
    };
    auto number = [](auto Config::*field) {
        return [field](const Config& c) { return std::to_string(c.*field); };
    };
    auto decimal = [](Decimal Config::*field) {
        return [field](const Config& c) { return (c.*field).toString(); };
    };
    auto fixed = [](const std::string& name) {
        return [name](Config&, const std::string&) {
            throw UsageError(name + " is not a setting; the program keeps it.");
        };
    };
    using C = Config;
    return {
        {"Program", "Record number", "CON:ID", number(&C::id), fixed("CON:ID")},
        {"Travelers", "Show NS Pair #", "CON:NSNUMBER", text(&C::nsNumber),
         choiceOf(&C::nsNumber, "CON:NSNUMBER", {"Y", "N"})},
        {"Travelers", "Club name, line 1", "CON:TRAVELHEAD1", text(&C::travelHead1),
         textOf(&C::travelHead1, "CON:TRAVELHEAD1", 20)},
        {"Travelers", "Club name, line 2", "CON:TRAVELLHEAD2", text(&C::travellHead2),
         textOf(&C::travellHead2, "CON:TRAVELLHEAD2", 20)},
        {"Cards", "Card Backs", "CON:CARD_BACKS", number(&C::cardBacks),
         numberOf(&C::cardBacks, "CON:CARD_BACKS", 1, 14)},
        {"Cards", "Show Cards", "CON:SHOW_CARDS", text(&C::showCards),
         choiceOf(&C::showCards, "CON:SHOW_CARDS", {"Yes", "No"})},
        {"Serial Port", "Serial Port", "CON:SERIAL_PORT", number(&C::serialPort),
         numberOf(&C::serialPort, "CON:SERIAL_PORT", 1, 4)},
        {"Cards", "Card Type", "CON:CARDTYPE", text(&C::cardType),
         choiceOf(&C::cardType, "CON:CARDTYPE", {"Bar Coded", "Standard"})},
        {"Hand Records", "Header", "CON:REPHEADER", text(&C::repHeader),
         textOf(&C::repHeader, "CON:REPHEADER", 50)},
        {"Hand Records", "Footer 1", "CON:REPFOOT1", text(&C::repFoot1),
         textOf(&C::repFoot1, "CON:REPFOOT1", 35)},
        {"Hand Records", "Footer 2", "CON:REPFOOT2", text(&C::repFoot2),
         textOf(&C::repFoot2, "CON:REPFOOT2", 35)},
        {"Hand Records", "Footer 3", "CON:REPFOOT3", text(&C::repFoot3),
         textOf(&C::repFoot3, "CON:REPFOOT3", 35)},
        {"Hand Records", "Footer 4", "CON:REPFOOT4", text(&C::repFoot4),
         textOf(&C::repFoot4, "CON:REPFOOT4", 35)},
        {"Travelers", "Style", "CON:TRAVELLER", text(&C::traveller),
         choiceOf(&C::traveller, "CON:TRAVELLER", {"A", "B", "C"})},
        {"Hand Records", "Style", "CON:HANDRECORD", text(&C::handRecord),
         choiceOf(&C::handRecord, "CON:HANDRECORD", {"A", "B", "C", "D"})},
        {"Transfer File", "Default File Transfer Type", "CON:OUTPUTTYPE", text(&C::outputType),
         choiceOf(&C::outputType, "CON:OUTPUTTYPE", {"A", "B", "C", "D"})},
        {"Program", "Random seed 1", "CON:RANDOMNO1", number(&C::randomNo1),
         fixed("CON:RANDOMNO1")},
        {"Program", "Random seed 2", "CON:RANDOMNO2", number(&C::randomNo2),
         fixed("CON:RANDOMNO2")},
        {"General", "Auto Forward after Successful Deal", "CON:AUTOFORWARD",
         number(&C::autoForward), numberOf(&C::autoForward, "CON:AUTOFORWARD", 0, 1)},
        {"General", "Smart Suit Display", "CON:SMARTSUITDISPLAY", number(&C::smartSuitDisplay),
         numberOf(&C::smartSuitDisplay, "CON:SMARTSUITDISPLAY", 0, 1)},
        {"Labels", "Page height", "CON:LABELPAGEHEIGHT", decimal(&C::labelPageHeight),
         decimalOf(&C::labelPageHeight, "CON:LABELPAGEHEIGHT")},
        {"Labels", "Page width", "CON:LABELPAGEWIDTH", decimal(&C::labelPageWidth),
         decimalOf(&C::labelPageWidth, "CON:LABELPAGEWIDTH")},
        {"Labels", "Left margin", "CON:LABELLEFTMARGIN", decimal(&C::labelLeftMargin),
         decimalOf(&C::labelLeftMargin, "CON:LABELLEFTMARGIN")},
        {"Labels", "Top margin", "CON:LABELTOPMARGIN", decimal(&C::labelTopMargin),
         decimalOf(&C::labelTopMargin, "CON:LABELTOPMARGIN")},
        {"Labels", "Label height", "CON:LABELHEIGHT", decimal(&C::labelHeight),
         decimalOf(&C::labelHeight, "CON:LABELHEIGHT")},
        {"Labels", "Label width", "CON:LABELWIDTH", decimal(&C::labelWidth),
         decimalOf(&C::labelWidth, "CON:LABELWIDTH")},
        {"Labels", "Font size", "CON:LABELFONT", number(&C::labelFont),
         numberOf(&C::labelFont, "CON:LABELFONT", 0, 255)},
    };
}

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The settings as the settings window groups them, one line each: caption, value and the
// field name `config set` takes.
void printConfigTable(const Config& config, std::ostream& out) {
    auto fields = configFields();
    std::size_t captionWidth = 0, valueWidth = 0;
    for (const auto& field : fields) {
        captionWidth = std::max(captionWidth, field.caption.size());
        valueWidth = std::max(valueWidth, field.show(config).size());
    }
    for (const char* group : {"General", "Hand Records", "Travelers", "Serial Port", "Cards",
                              "Transfer File", "Labels", "Program"}) {
        out << group << '\n';
        for (const auto& field : fields) {
            if (field.group != group)
                continue;
            std::string value = field.show(config);
            out << "  " << field.caption
                << std::string(captionWidth - field.caption.size() + 2, ' ') << value
                << std::string(valueWidth - value.size() + 2, ' ') << field.name << '\n';
        }
    }
}

int configShow(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words, {"raw"});
    CommandSupport::expect(args, {"raw"}, 0, 0);
    Store& store = CommandSupport::startedStore(context);
    auto config = store.config().fetch();
    if (!config) {
        io.out << "No settings record yet: every field is blank or zero.\n";
        config = Config{};
    }
    if (!args.flag("raw")) {
        printConfigTable(*config, io.out);
        return 0;
    }
    for (const auto& field : configFields())
        io.out << field.name << ' ' << field.show(*config) << '\n';
    return 0;
}

int configSet(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {}, 2, 2);
    std::string name = upper(args.positional()[0]);
    auto fields = configFields();
    auto field = std::find_if(fields.begin(), fields.end(),
                              [&](const ConfigField& f) { return f.name == name; });
    if (field == fields.end())
        throw UsageError("There is no settings field " + name + ".");
    Store& store = CommandSupport::startedStore(context);
    Config config = CommandSupport::check(store.config().fetchOrCreate());
    field->set(config, args.positional()[1]);
    CommandSupport::check(store.config().update(config));
    io.out << field->name << ' ' << field->show(config) << '\n';
    return 0;
}

}  // namespace

void registerDealCommands(CommandRegistry& registry) {
    registry.add(
        {"deal", "EVENT [--port DEVICE|virtual] [--board B] [--run] [--pace MS] [--box-pause MS]",
         "Deal board B (default the lowest stored board), or with --run every stored board "
         "from B to the highest, on the machine",
         deal});
    registry.add({"config show", "[--raw]",
                  "Show the settings record as a table (--raw: one FIELD VALUE line each)",
                  configShow});
    registry.add({"config set", "FIELD VALUE",
                  "Change one field of the settings record, e.g. CON:AUTOFORWARD 1", configSet});
}

}  // namespace tarvo
