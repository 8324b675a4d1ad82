#include "dealer/HandTableNavigator.h"

namespace tarvo {

bool HandTableNavigator::atLast() const {
    return !hands_.next(event_, current_.number);
}

void HandTableNavigator::next() {
    auto hand = hands_.next(event_, current_.number);
    show(hand ? std::move(hand) : hands_.first(event_));
}

void HandTableNavigator::previous() {
    auto hand = hands_.previous(event_, current_.number);
    show(hand ? std::move(hand) : hands_.last(event_));
}

void HandTableNavigator::first() {
    show(hands_.first(event_));
}

void HandTableNavigator::last() {
    show(hands_.last(event_));
}

void HandTableNavigator::show(std::optional<Hand> hand) {
    if (hand)
        current_ = std::move(*hand);
}

}  // namespace tarvo
