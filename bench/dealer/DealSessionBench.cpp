// Engine cost of one board: the 52 pocket codes out, 52 card replies and the end in.
#include <benchmark/benchmark.h>

#include <vector>

#include "dealer/DealSession.h"
#include "dealer/MachineCodes.h"

namespace tarvo {
namespace {

class OneBoard : public BoardNavigator {
  public:
    OneBoard() {
        hand_.number = 1;
        for (int card = 1; card <= 52; ++card) {
            std::string digits = (card < 10 ? "0" : "") + std::to_string(card);
            hand_.cards(kRecordSeatOrder[static_cast<std::size_t>((card - 1) / 13)]) += digits;
        }
    }
    const Hand& current() const override { return hand_; }
    bool atLast() const override { return true; }
    void next() override {}
    void previous() override {}
    void first() override {}
    void last() override {}

  private:
    Hand hand_;
};

void BM_DealOneBoard(benchmark::State& state) {
    DealingSettings settings;
    settings.serialPort = 1;
    OneBoard boards;
    DealSession session(settings, boards);
    std::vector<std::uint8_t> replies{ReplyReady};
    for (std::uint8_t pocket = 1; pocket <= 4; ++pocket)
        replies.insert(replies.end(), 13, pocket);
    replies.push_back(ReplyBoardFinished);
    auto now = DealerClock::now();
    for (auto _ : state) {
        auto started = session.DealOneOnly(now);
        session.portOpened(true, now);
        // One reply per read, as a machine at its pace delivers them.
        for (std::uint8_t reply : replies)
            benchmark::DoNotOptimize(session.bytesReceived({&reply, 1}, now));
        benchmark::DoNotOptimize(started);
    }
}
BENCHMARK(BM_DealOneBoard);

}  // namespace
}  // namespace tarvo
