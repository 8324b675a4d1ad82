#include "dealer/PortCheck.h"

#include "dealer/MachineCodes.h"

namespace tarvo {

namespace {
DialogRequest portError() {
    return {"Port Error",
            "Unable to Initialise Communication Port",
            {"OK"},
            1,
            DialogRequest::Icon::None};
}
}  // namespace

DealerEffects PortCheck::begin(DealerTime now) {
    busy_ = true;
    if (serialPort_ < 1 || serialPort_ > 4)
        return portOpened(false, now);
    return {OpenPort{machineModeString(serialPort_), false}};
}

DealerEffects PortCheck::portOpened(bool ok, DealerTime) {
    opened_ = ok;
    if (!ok)
        return {AskOperator{portError()}};
    return {AskOperator{{"Serial Port",
                         "That seems OK|Press SAVE and |Select TEST to confirm",
                         {"OK"},
                         1,
                         DialogRequest::Icon::None}}};
}

DealerEffects PortCheck::answered(int, DealerTime) {
    busy_ = false;
    if (opened_)
        return {ClosePort{}};
    return {};
}

}  // namespace tarvo
