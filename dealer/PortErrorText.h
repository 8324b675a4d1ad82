#pragma once

#include <string>

namespace tarvo {

// Result codes of the serial port layer.
inline constexpr int kPortBadId = -1;
inline constexpr int kPortAlreadyOpen = -2;
inline constexpr int kPortNotOpen = -3;
inline constexpr int kPortMemoryError = -4;
inline constexpr int kPortBadDefaults = -5;
inline constexpr int kPortHardwareError = -10;
inline constexpr int kPortByteSizeError = -11;
inline constexpr int kPortBaudRateError = -12;
inline constexpr int kPortBufferTooFull = -13;

// The operator text of a result code: "Bad Port Id" ... or "code " and the number.
std::string PortErrorText(int code);

}  // namespace tarvo
