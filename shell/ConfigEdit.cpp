#include "shell/ConfigEdit.h"

namespace tarvo {

namespace {

template <typename T>
void take(T Config::*field, const Config& original, const Config& edited, Config& fresh) {
    if (!(edited.*field == original.*field))
        fresh.*field = edited.*field;
}

template <typename... Fields>
void takeAll(const Config& original, const Config& edited, Config& fresh, Fields... fields) {
    (take(fields, original, edited, fresh), ...);
}

}  // namespace

Config ConfigEdit::mergedInto(const Config& edited, Config fresh) const {
    using C = Config;
    // Every field the window shows; the id and the random seeds are not among them.
    takeAll(original_, edited, fresh, &C::nsNumber, &C::travelHead1, &C::travellHead2,
            &C::cardBacks, &C::showCards, &C::serialPort, &C::cardType, &C::repHeader, &C::repFoot1,
            &C::repFoot2, &C::repFoot3, &C::repFoot4, &C::traveller, &C::handRecord, &C::outputType,
            &C::autoForward, &C::smartSuitDisplay, &C::labelPageHeight, &C::labelPageWidth,
            &C::labelLeftMargin, &C::labelTopMargin, &C::labelHeight, &C::labelWidth,
            &C::labelFont);
    return fresh;
}

bool ConfigEdit::changed(const Config& edited) const {
    Config withId = edited;
    withId.id = original_.id;
    withId.randomNo1 = original_.randomNo1;
    withId.randomNo2 = original_.randomNo2;
    return !(withId == original_);
}

}  // namespace tarvo
