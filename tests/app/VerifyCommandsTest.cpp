// Sealed sets end to end: seal, reveal, export and verify; sets played before, also rotated.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "hands/PbnFormat.h"
#include "hands/TransferFile.h"
#include "tests/app/CommandTestSupport.h"

namespace tarvo::testing {
namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string readText(const std::filesystem::path& path) {
    return readWholeFile(path).value();
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    ASSERT_TRUE(writeWholeFile(path, text).ok());
}

std::string lastLine(const std::string& out) {
    std::string text = out;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}

// `tarvo verify ...` with no data folder at all.
CommandOutcome verify(const std::vector<std::string>& words) {
    std::vector<std::string> all{"verify"};
    all.insert(all.end(), words.begin(), words.end());
    std::istringstream in;
    std::ostringstream out, err;
    const int code = CommandLine::run(all, in, out, err);
    return {code, out.str(), err.str()};
}

// Every Deal tag moved one seat on: the same hands, each in the next seat clockwise.
std::string rotatedDeals(const std::string& pbn) {
    static const std::regex deal(R"(\[Deal "([NESW]):)");
    std::string out;
    std::sregex_iterator it(pbn.begin(), pbn.end(), deal), end;
    std::size_t copied = 0;
    for (; it != end; ++it) {
        const auto at = static_cast<std::size_t>(it->position(1));
        out += pbn.substr(copied, at - copied);
        out += std::string("ESWN")[std::string("NESW").find(it->str(1)[0])];
        copied = at + 1;
    }
    return out + pbn.substr(copied);
}

class VerifyCommandsTest : public ::testing::Test {
  protected:
    std::string ok(const std::vector<std::string>& words) {
        auto outcome = tarvo.run(words);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        return outcome.out;
    }
    std::filesystem::path exported(const std::string& event, const std::string& format) {
        return lastLine(ok({"export", event, "--format", format, "--folder",
                            tarvo.folder.path().string(), "--replace"}));
    }

    CommandRunner tarvo;
};

TEST_F(VerifyCommandsTest, ASealedSetVerifiesAndEveryTamperingIsNamed) {
    ok({"event", "add", "Seal night", "--category", "1", "--boards", "8"});
    const std::filesystem::path seal = lastLine(ok({"seal", "1", "--folder", tarvo.folder.path().string()}));
    EXPECT_EQ(seal.filename(), "Seal night.seal.txt");
    const std::string sealed = readText(seal);
    EXPECT_TRUE(contains(sealed, "Event: Seal night\nBoards: 1-8\nAlgorithm: tarvo-deals-1\n"))
        << sealed;
    EXPECT_FALSE(contains(sealed, "Key:"));
    const auto pbn = exported("1", "pbn");
    const auto bri = exported("1", "bri");

    const std::string revealed = ok({"reveal", "1", "--folder", tarvo.folder.path().string()});
    std::smatch match;
    ASSERT_TRUE(std::regex_search(revealed, match, std::regex("Key: ([0-9a-f]{64})\n")));
    const std::string key = match[1];
    EXPECT_TRUE(contains(readText(seal), "Key: " + key + "\n"));
    EXPECT_TRUE(contains(readText(seal), sealed.substr(sealed.find("Commitment:"), 76)));

    // Exported PBN games carry the commitment, and the key once revealed.
    const std::string commitment = sealed.substr(sealed.find("Commitment: ") + 12, 64);
    EXPECT_TRUE(contains(readText(pbn), "[SetAlgorithm \"tarvo-deals-1\"]\r\n[SetCommitment \"" +
                                            commitment + "\"]"))
        << readText(pbn);
    EXPECT_FALSE(contains(readText(pbn), "[SetKey "));
    EXPECT_TRUE(contains(readText(exported("1", "pbn")), "[SetKey \"" + key + "\"]"));

    for (const auto& file : {pbn, bri}) {
        auto checked = verify({seal.string(), "--key", key, file.string()});
        EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
        EXPECT_EQ(checked.out.rfind("verified", 0), 0u) << checked.out;
    }

    // A wrong key.
    std::string wrong = key;
    wrong[0] = wrong[0] == '0' ? '1' : '0';
    auto checked = verify({seal.string(), "--key", wrong, pbn.string()});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_TRUE(contains(checked.out, "The key does not match the seal's commitment")) << checked.out;

    // A wrong public value: every board differs.
    checked = verify({seal.string(), "--key", key, "--public", "Draw 9", pbn.string()});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_TRUE(contains(checked.out, "Board 1 differs")) << checked.out;
    EXPECT_TRUE(contains(checked.out, "Board 8 differs")) << checked.out;

    // One card moved in board 5: a card of North and one of East exchanged.
    auto boards = PbnFormat::parseBoards(readText(pbn)).value();
    const Deal& five = boards[4].deal;
    const Card north = five.cards(Seat::North).front();
    const Card east = five.cards(Seat::East).front();
    DealBuilder builder;
    for (Seat seat : kRecordSeatOrder)
        for (Card card : five.cards(seat))
            (void)builder.place(seat, card == north ? east : card == east ? north : card);
    boards[4].deal = builder.build().value();
    const auto tampered = tarvo.folder / "tampered.pbn";
    writeText(tampered, PbnFormat::write("Seal night", 0, boards));
    checked = verify({seal.string(), "--key", key, tampered.string()});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_TRUE(contains(checked.out, "Board 5 differs from the key's deal: the ")) << checked.out;
    EXPECT_EQ(std::count(checked.out.begin(), checked.out.end(), '\n'), 1) << checked.out;

    // A changed board range.
    std::string range = readText(seal);
    range.replace(range.find("Boards: 1-8"), 11, "Boards: 1-9");
    const auto widened = tarvo.folder / "widened.seal.txt";
    writeText(widened, range);
    checked = verify({widened.string(), "--key", key, pbn.string()});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_TRUE(contains(checked.out, "the seal names boards 1-9. Missing: 9.")) << checked.out;
}

TEST_F(VerifyCommandsTest, APublicValueDealsTheSetAgainAndTheSealCarriesIt) {
    ok({"event", "add", "Draw night", "--category", "1", "--boards", "4"});
    const std::string folder = tarvo.folder.path().string();
    const auto before = readText(exported("1", "pbn"));
    const std::filesystem::path seal = lastLine(ok({"seal", "1", "--folder", folder}));
    const std::string commitment = readText(seal).substr(readText(seal).find("Commitment:"), 76);
    auto mixed = tarvo.run({"seal", "1", "--folder", folder, "--public", "Draw: 3 9 27"});
    EXPECT_EQ(mixed.exitCode, 0);
    EXPECT_TRUE(contains(mixed.err, "dealt again with the public value mixed in"));
    const auto pbn = exported("1", "pbn");
    EXPECT_NE(readText(pbn), before);
    EXPECT_TRUE(contains(readText(seal), commitment + "\nPublic value: Draw: 3 9 27\n"));
    const std::string revealed = ok({"reveal", "1", "--folder", folder});
    EXPECT_TRUE(contains(revealed, "\nPublic value: Draw: 3 9 27\n"));
    const std::string key = revealed.substr(5, 64);
    auto checked = verify({seal.string(), "--key", key, pbn.string()});
    EXPECT_EQ(checked.exitCode, 0) << checked.out;
    checked = verify({seal.string(), "--key", key, "--public", "Draw: 3 9 28", pbn.string()});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_TRUE(contains(checked.out, "is not the seal's \"Draw: 3 9 27\"")) << checked.out;
    // Once revealed, no other value can be mixed in.
    EXPECT_EQ(tarvo.run({"seal", "1", "--folder", folder, "--public", "Other"}).exitCode, 1);
}

// A set's own export imported again (a copy kept as a new event) is recorded after the set:
// the original still deals without a repeat, while the copy is the set played before.
TEST_F(VerifyCommandsTest, TheOriginalOfACopiedSetStillDealsAndTheCopyIsTheRepeat) {
    ok({"event", "add", "Original", "--category", "1", "--boards", "4"});
    const auto bri = exported("1", "bri");
    ok({"import", bri.string(), "--allow-repeat"});
    const auto original = tarvo.run({"deal", "1", "--port", "virtual", "--board", "4",
                                     "--pace", "1", "--box-pause", "1"});
    EXPECT_EQ(original.exitCode, 0) << original.err;
    EXPECT_FALSE(contains(original.err, "played before")) << original.err;
    const auto copy = tarvo.run({"deal", "2", "--port", "virtual", "--board", "4", "--pace", "1",
                                 "--box-pause", "1"});
    EXPECT_EQ(copy.exitCode, 1);
    EXPECT_TRUE(contains(copy.err, "4 boards of one earlier set come again")) << copy.err;
}

TEST_F(VerifyCommandsTest, ASetPlayedBeforeIsRecognisedAfterDeletionAlsoRotated) {
    ok({"event", "add", "First night", "--category", "1", "--boards", "6", "--date",
        "01/12/2026"});
    const auto pbn = exported("1", "pbn");
    ok({"event", "delete", "1"});
    const auto rotated = tarvo.folder / "rotated.pbn";
    writeText(rotated, rotatedDeals(readText(pbn)));
    ASSERT_NE(readText(rotated), readText(pbn));

    for (const auto& file : {pbn, rotated}) {
        auto refused = tarvo.run({"import", file.string()});
        EXPECT_EQ(refused.exitCode, 1) << file;
        EXPECT_TRUE(contains(refused.err, "Board 1 was played before as board 1 of \"First "
                                          "night\" (event 1) on 01/12/2026."))
            << refused.err;
        EXPECT_TRUE(contains(refused.err, "6 boards of one earlier set come again"));
    }
    EXPECT_EQ(ok({"event", "list"}).find("First night"), std::string::npos);
    const std::string allowed = ok({"import", rotated.string(), "--allow-repeat"});
    EXPECT_TRUE(contains(allowed, "Board 6 was played before as board 6 of \"First night\""));

    // Two boards of an earlier set: a warning, and the set is imported.
    std::string text = readText(pbn);
    const auto two = tarvo.folder / "two.pbn";
    writeText(two, text.substr(0, text.rfind("\r\n\r\n", text.find("[Board \"3\"]")) + 4));
    const auto warned = tarvo.run({"import", two.string()});
    EXPECT_EQ(warned.exitCode, 0) << warned.err;
    EXPECT_TRUE(contains(warned.out, "Board 2 was played before as board 2 of"));

    // The same deal twice in one file is refused, whatever the director allows.
    std::string twice = readText(pbn);
    const auto first = twice.find("[Deal \"") + 7;
    const auto second = twice.find("[Deal \"", first) + 7;
    const auto firstEnd = twice.find('"', first);
    const auto secondEnd = twice.find('"', second);
    twice.replace(second, secondEnd - second, twice.substr(first, firstEnd - first));
    const auto doubled = tarvo.folder / "twice.pbn";
    writeText(doubled, twice);
    auto refused = tarvo.run({"import", doubled.string(), "--allow-repeat"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(contains(refused.err, "Boards 1 and 2 hold the same deal.")) << refused.err;
}

}  // namespace
}  // namespace tarvo::testing
