#include "tests/dealer/SessionHarness.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "dealer/MachineCodes.h"

namespace tarvo::test {

Hand makeHand(int number) {
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 1);
    std::shuffle(deck.begin(), deck.end(), std::mt19937(static_cast<unsigned>(number)));
    Hand hand;
    hand.event = 1;
    hand.number = number;
    for (std::size_t seat = 0; seat < 4; ++seat) {
        std::vector<int> cards(deck.begin() + 13 * seat, deck.begin() + 13 * (seat + 1));
        std::sort(cards.begin(), cards.end());
        for (int card : cards) {
            std::string digits = (card < 10 ? "0" : "") + std::to_string(card);
            hand.cards(kRecordSeatOrder[seat]) += digits;
            hand.altCards(kRecordSeatOrder[seat]) += digits;
        }
    }
    return hand;
}

VectorNavigator VectorNavigator::ofBoards(int count, int currentNumber) {
    std::vector<Hand> hands;
    for (int n = 1; n <= count; ++n)
        hands.push_back(makeHand(n));
    return VectorNavigator(std::move(hands), static_cast<std::size_t>(currentNumber - 1));
}

VectorNavigator VectorNavigator::ofNumbers(const std::vector<int>& numbers, int currentNumber) {
    std::vector<Hand> hands;
    std::size_t index = 0;
    for (int n : numbers) {
        if (n == currentNumber)
            index = hands.size();
        hands.push_back(makeHand(n));
    }
    return VectorNavigator(std::move(hands), index);
}

SessionHarness::SessionHarness(DealingSettings s, VectorNavigator b)
    : settings(s), boards(std::move(b)), session(settings, boards) {}

void SessionHarness::take(DealerEffects effects) {
    for (auto& effect : effects) {
        bool opening = std::holds_alternative<OpenPort>(effect);
        log.push_back(std::move(effect));
        if (opening)
            take(session.portOpened(openPortSucceeds, now));
    }
}

void SessionHarness::advance(std::chrono::milliseconds step) {
    now += step;
    take(session.tick(now));
}

std::vector<std::uint8_t> SessionHarness::takeSent() {
    std::vector<std::uint8_t> bytes;
    for (; sentUpTo_ < log.size(); ++sentUpTo_) {
        if (auto* send = std::get_if<SendByte>(&log[sentUpTo_]))
            bytes.push_back(send->byte);
    }
    return bytes;
}

template <typename T>
static std::vector<T> effectsOf(const DealerEffects& log) {
    std::vector<T> found;
    for (const auto& effect : log) {
        if (auto* e = std::get_if<T>(&effect))
            found.push_back(*e);
    }
    return found;
}

std::vector<std::string> SessionHarness::statuses() const {
    std::vector<std::string> texts;
    for (const auto& e : effectsOf<StatusChanged>(log))
        texts.push_back(e.text);
    return texts;
}

std::vector<std::string> SessionHarness::summaries() const {
    std::vector<std::string> texts;
    for (const auto& e : effectsOf<SummaryChanged>(log))
        texts.push_back(e.text);
    return texts;
}

std::vector<DialogRequest> SessionHarness::dialogs() const {
    std::vector<DialogRequest> found;
    for (const auto& e : effectsOf<AskOperator>(log))
        found.push_back(e.dialog);
    return found;
}

std::vector<int> SessionHarness::boardsShown() const {
    std::vector<int> numbers;
    for (const auto& e : effectsOf<BoardShown>(log))
        numbers.push_back(e.number);
    return numbers;
}

std::vector<BoardEnded> SessionHarness::boardsEnded() const {
    return effectsOf<BoardEnded>(log);
}

int SessionHarness::portCloses() const {
    return static_cast<int>(effectsOf<ClosePort>(log).size());
}

int SessionHarness::portOpens() const {
    return static_cast<int>(effectsOf<OpenPort>(log).size());
}

std::vector<std::uint8_t> readyReply() {
    return {ReplyReady};
}

std::vector<std::uint8_t> allCards() {
    std::vector<std::uint8_t> bytes;
    for (std::uint8_t pocket = 1; pocket <= 4; ++pocket)
        bytes.insert(bytes.end(), 13, pocket);
    return bytes;
}

std::vector<std::uint8_t> cleanBoard() {
    std::vector<std::uint8_t> bytes = readyReply();
    auto cards = allCards();
    bytes.insert(bytes.end(), cards.begin(), cards.end());
    bytes.push_back(ReplyBoardFinished);
    return bytes;
}

std::vector<std::uint8_t> startBytes(bool barCoded) {
    return {CmdStart, barCoded ? CmdBarCoded : CmdStandard};
}

}  // namespace tarvo::test
