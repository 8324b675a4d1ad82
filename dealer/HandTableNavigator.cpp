#include "dealer/HandTableNavigator.h"

namespace tarvo {

void HandTableNavigator::next() {
    auto hand = hands_.fetch(event_, current_.number + 1);
    if (hand) {
        show(std::move(hand));
    } else {
        first();
    }
}

void HandTableNavigator::previous() {
    auto hand = current_.number > 1 ? hands_.fetch(event_, current_.number - 1) : std::nullopt;
    if (hand) {
        show(std::move(hand));
    } else {
        last();
    }
}

void HandTableNavigator::first() {
    show(hands_.first(event_));
}

void HandTableNavigator::last() {
    auto hand = hands_.previous(event_, lastBoard_ + 1);
    show(hand ? std::move(hand) : hands_.last(event_));
}

void HandTableNavigator::show(std::optional<Hand> hand) {
    if (hand)
        current_ = std::move(*hand);
}

}  // namespace tarvo
