#pragma once

#include <cstdint>

class QWidget;

namespace tarvo {

class Store;

// Before an event's set goes to the machine from a window: the club's deal history is searched
// for its boards. Deals played here before are told; a set that repeats an earlier one is dealt
// only when the director says so, and one that holds a deal twice never. True when dealing may go on.
bool screenRepeatsAsking(Store& store, std::int32_t event, QWidget* parent);

}  // namespace tarvo
