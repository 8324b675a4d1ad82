#include "dealer/PortErrorText.h"

namespace tarvo {

std::string PortErrorText(int code) {
    switch (code) {
        case kPortBadId:
            return "Bad Port Id";
        case kPortAlreadyOpen:
            return "Port is already open";
        case kPortNotOpen:
            return "Port is not open";
        case kPortMemoryError:
            return "Memory Error - Check Buffer Size";
        case kPortBadDefaults:
            return "Bad defaults";
        case kPortHardwareError:
            return "Hardware error";
        case kPortByteSizeError:
            return "Error in bytesize";
        case kPortBaudRateError:
            return "Error in baudrate";
        case kPortBufferTooFull:
            return "Buffer too full";
        default:
            return "code " + std::to_string(code);
    }
}

}  // namespace tarvo
