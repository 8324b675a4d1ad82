#pragma once

#include <cstdint>
#include <string>

#include "data/Decimal.h"

namespace tarvo {

// The single settings record (`Config` file, id 1). Text fields are held without trailing
// blanks; a blank field is an empty string.
struct Config {
    std::int32_t id = 0;
    std::string nsNumber;                                // "Y" / "N", width 1
    std::string travelHead1;                             // width 20
    std::string travellHead2;                            // width 20 (double L as stored)
    std::uint8_t cardBacks = 0;                          // 1..14
    std::string showCards;                               // "Yes" / "No", width 3
    std::int32_t serialPort = 0;                         // DECIMAL(1,0): 1..4
    std::string cardType;                                // "Bar Coded" / "Standard", width 9
    std::string repHeader;                               // width 50
    std::string repFoot1, repFoot2, repFoot3, repFoot4;  // width 35 each
    std::string traveller;                               // "A" / "B" / "C", width 1
    std::string handRecord;                              // "A".."D", width 1
    std::string outputType;                              // "A".."D", width 1
    std::int32_t randomNo1 = 0;
    std::int32_t randomNo2 = 0;
    std::uint8_t autoForward = 0;
    std::uint8_t smartSuitDisplay = 0;
    Decimal labelPageHeight{0, 2};  // DECIMAL(7,2)
    Decimal labelPageWidth{0, 2};
    Decimal labelLeftMargin{0, 2};
    Decimal labelTopMargin{0, 2};
    Decimal labelHeight{0, 2};
    Decimal labelWidth{0, 2};
    std::uint8_t labelFont = 0;

    // Reader rules: a blank style counts as "A".
    std::string travellerStyle() const { return traveller.empty() ? "A" : traveller; }
    std::string handRecordStyle() const { return handRecord.empty() ? "A" : handRecord; }
    std::string outputTypeStyle() const { return outputType.empty() ? "A" : outputType; }
    bool showBacks() const { return showCards.find('N') != std::string::npos; }
    bool barCoded() const { return cardType.find('B') != std::string::npos; }

    friend bool operator==(const Config&, const Config&) = default;
};

}  // namespace tarvo
