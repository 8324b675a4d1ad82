#include <filesystem>
#include <ostream>

#include "app/commands/CommandRegistry.h"
#include "app/commands/CommandSupport.h"
#include "app/commands/UsageError.h"
#include "data/DayNumber.h"
#include "data/Store.h"
#include "hands/DealFileReader.h"
#include "hands/SealFile.h"
#include "hands/SetSeal.h"
#include "hands/SetVerifier.h"
#include "hands/TransferFile.h"
#include "shell/AppContext.h"
#include "shell/PrepareEvent.h"
#include "shell/TransferFolder.h"

namespace tarvo {

namespace {

std::int32_t preparedEvent(AppContext& context, const std::string& text) {
    const auto number =
        static_cast<std::int32_t>(CommandSupport::number(text, "event number", 1, 32767));
    CommandSupport::startedStore(context);
    CommandSupport::check(PrepareEvent(context, number));
    return number;
}

std::filesystem::path sealFolder(const AppContext& context, const CommandArgs& args) {
    if (auto folder = args.option("folder"))
        return *folder;
    return TransferFolder::resolved(context.defaultFileLocation, std::filesystem::current_path());
}

std::filesystem::path writeSeal(const std::filesystem::path& folder, const SealFile& seal) {
    return CommandSupport::check(seal.writeInto(folder));
}

int sealEvent(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {"folder", "public"}, 1, 1);
    const std::int32_t event = preparedEvent(context, args.positional()[0]);
    Store& store = CommandSupport::startedStore(context);
    const auto before = store.setKeys().current(event);
    const SealFile seal =
        CommandSupport::check(SetSeal(store, DayNumber::today()).seal(event, args.option("public")));
    const auto after = store.setKeys().current(event);
    if (before && after && before->publicValue != after->publicValue)
        io.err << "The boards of event " << event
               << " were dealt again with the public value mixed in.\n";
    io.out << writeSeal(sealFolder(context, args), seal).string() << '\n';
    return 0;
}

int revealEvent(AppContext& context, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {"folder"}, 1, 1);
    const std::int32_t event = preparedEvent(context, args.positional()[0]);
    Store& store = CommandSupport::startedStore(context);
    const SealFile seal = CommandSupport::check(SetSeal(store, DayNumber::today()).reveal(event));
    io.out << "Key: " << *seal.key << '\n';
    if (seal.publicValue)
        io.out << "Public value: " << *seal.publicValue << '\n';
    io.out << "Commitment: " << seal.commitment << '\n'
           << writeSeal(sealFolder(context, args), seal).string() << '\n';
    return 0;
}

DealFileFormat formatCalled(const std::string& name) {
    if (auto format = formatNamed(name))
        return *format;
    throw UsageError("The format must be bri, pbn, dup or dge, not '" + name + "'.");
}

int verifySeal(AppContext&, const std::vector<std::string>& words, CommandIo& io) {
    CommandArgs args(words);
    CommandSupport::expect(args, {"key", "public", "format"}, 2, 2);
    const auto keyText = args.option("key");
    if (!keyText)
        throw UsageError("Give the revealed set key with --key.");
    const auto key = SetKey::fromHex(*keyText);
    if (!key)
        throw UsageError("The key must be 64 hex digits, not '" + *keyText + "'.");
    const std::filesystem::path sealPath(args.positional()[0]);
    const std::filesystem::path dealPath(args.positional()[1]);
    const auto sealText = CommandSupport::check(readWholeFile(sealPath));
    const SealFile seal = CommandSupport::check(SealFile::parse(sealText));
    const DealFileFormat format =
        args.option("format") ? formatCalled(*args.option("format")) : formatOfFile(dealPath);
    const auto boards = CommandSupport::check(readDealFileBoards(dealPath, format));
    const SetCheck check = verifySet(seal, *key, args.option("public"), boards);
    if (check.verified()) {
        io.out << "verified: " << boards.size() << " boards of \"" << seal.eventName
               << "\" are the deals of the sealed key\n";
        return 0;
    }
    for (const std::string& problem : check.problems)
        io.out << problem << '\n';
    return 1;
}

}  // namespace

void registerVerifyCommands(CommandRegistry& registry) {
    registry.add({"seal", "N [--folder DIR] [--public TEXT]",
                  "Write EVENT-NAME.seal.txt for event N: its boards, the algorithm and the "
                  "commitment to its set key (a public value, given, is mixed into the deals); "
                  "prints the file's path",
                  sealEvent});
    registry.add({"reveal", "N [--folder DIR]",
                  "Print the set key of event N (and its public value) and add them to its seal "
                  "file",
                  revealEvent});
    registry.add({"verify", "SEAL-FILE --key HEX [--public TEXT] [--format bri|pbn|dup|dge] DEAL-FILE",
                  "Check a deal file against a seal and its revealed key (no data folder "
                  "needed): prints \"verified\", or each board that differs and exits with 1",
                  verifySeal});
}

}  // namespace tarvo
