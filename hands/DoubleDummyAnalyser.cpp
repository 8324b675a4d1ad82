#include "hands/DoubleDummyAnalyser.h"

#include <algorithm>

#include "data/Store.h"

namespace tarvo {

namespace {
struct Pending {
    Hand hand;
    Deal deal;
};

// Equal batches of at most `limit`: 99 boards in batches of 25, 25, 25, 24 rather than
// 32, 32, 32, 3, so that every call keeps DDS's threads busy.
std::vector<std::size_t> batchSizes(std::size_t count, std::size_t limit) {
    std::vector<std::size_t> sizes;
    if (count == 0 || limit == 0)
        return sizes;
    const std::size_t calls = (count + limit - 1) / limit;
    for (std::size_t i = 0; i < calls; ++i)
        sizes.push_back(count / calls + (i < count % calls ? 1 : 0));
    return sizes;
}
}  // namespace

std::map<int, BoardResult> DoubleDummyAnalyser::storedResults(Store& store, std::int32_t event) {
    std::map<int, std::string> fingerprints;
    for (const Hand& hand : store.hands().ofEvent(event))
        fingerprints[hand.number] = dealFingerprint(hand);
    std::map<int, BoardResult> results;
    for (const BoardAnalysis& stored : store.analysis().ofEvent(event)) {
        const auto board = fingerprints.find(stored.number);
        if (board == fingerprints.end() || board->second != stored.deal)
            continue;
        if (auto result = BoardResult::fromStored(stored))
            results.emplace(stored.number, std::move(*result));
    }
    return results;
}

int DoubleDummyAnalyser::missingCount(Store& store, std::int32_t event, int first, int last) {
    const std::map<int, BoardResult> known = storedResults(store, event);
    int missing = 0;
    for (const Hand& hand : store.hands().ofEvent(event))
        if (hand.number >= first && hand.number <= last && !known.count(hand.number))
            ++missing;
    return missing;
}

Result<AnalysisOutcome> DoubleDummyAnalyser::analyse(std::int32_t event, const Progress& progress,
                                                     int first, int last) {
    if (!store_.events().fetch(event))
        return FileError::notFound("Event " + std::to_string(event) + " does not exist.");
    const std::vector<Hand> hands = store_.hands().ofEvent(event);
    const std::map<int, BoardResult> known = storedResults(store_, event);

    AnalysisOutcome outcome;
    outcome.boards = static_cast<int>(hands.size());
    outcome.known = static_cast<int>(known.size());
    std::vector<Pending> pending;
    for (const Hand& hand : hands) {
        if (known.count(hand.number) || hand.number < first || hand.number > last)
            continue;
        auto deal = Deal::fromHand(hand);
        if (!deal)
            outcome.failures.push_back({hand.number, deal.error().text});
        else
            pending.push_back({hand, std::move(deal).value()});
    }

    const int total = static_cast<int>(pending.size());
    int done = 0;
    if (progress && !progress(done, total)) {
        outcome.cancelled = true;
        return outcome;
    }
    std::size_t at = 0;
    for (std::size_t size : batchSizes(pending.size(), solver_.batchSize())) {
        std::vector<BoardAnalysis> results;
        std::vector<const Deal*> batch;
        for (std::size_t i = at; i < at + size; ++i)
            batch.push_back(&pending[i].deal);
        const std::vector<SolvedDeal> solved = solver_.solve(batch);
        for (std::size_t i = 0; i < size; ++i) {
            const Hand& hand = pending[at + i].hand;
            const SolvedDeal& one = i < solved.size() ? solved[i] : SolvedDeal{};
            if (!one.table) {
                outcome.failures.push_back(
                    {hand.number, one.problem.empty() ? "the solver gave no table." : one.problem});
                continue;
            }
            auto par = solver_.par(*one.table, hand.dealer, hand.vul);
            if (!par) {
                outcome.failures.push_back({hand.number, "the par could not be found."});
                continue;
            }
            results.push_back(BoardResult{hand.number, *one.table, std::move(*par)}.toStored(
                event, dealFingerprint(hand)));
        }
        // Stored at once: a cancel or a crash later keeps this batch.
        if (!results.empty())
            if (auto stored = store_.analysis().storeAll(results); !stored)
                return stored.error();
        outcome.solved += static_cast<int>(results.size());
        at += size;
        done += static_cast<int>(size);
        if (progress && !progress(done, total)) {
            outcome.cancelled = true;
            break;
        }
    }
    std::sort(outcome.failures.begin(), outcome.failures.end(),
              [](const BoardFailure& a, const BoardFailure& b) { return a.board < b.board; });
    return outcome;
}

}  // namespace tarvo
