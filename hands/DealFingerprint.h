#pragma once

#include <string>

#include "data/Hand.h"

namespace tarvo {

// The deal's fingerprint: SHA-256, as 64 lowercase hex digits, over the four hands' card sets
// in a canonical order. The same four hands give the same fingerprint whichever seats hold them
// and whatever the board's number, dealer or vulnerability (unlike the analysis' key,
// dealFingerprint, which keeps the seats).
std::string canonicalDealFingerprint(const Hand& hand);

}  // namespace tarvo
