#include "shell/ConfigDefaults.h"

#include "data/Store.h"
#include "shell/DefaultRecords.h"

namespace tarvo {

namespace {
constexpr int kBackDesigns = 14;
constexpr std::uint8_t kLabelPoints = 10;

// DECIMAL(5,2) label fields into the settings' DECIMAL(7,2) ones.
Decimal widen(const Decimal& value) {
    return Decimal(value.scaled(), 2);
}
}  // namespace

int ConfigDefaults::cardBackDesign(const Config& config) {
    return config.cardBacks >= 1 && config.cardBacks <= kBackDesigns ? config.cardBacks : 1;
}

void ConfigDefaults::copyLabelMeasures(const LabelLayout& stock, Config& config) {
    config.labelPageHeight = widen(stock.pageHeight);
    config.labelPageWidth = widen(stock.pageWidth);
    config.labelLeftMargin = widen(stock.leftMargin);
    config.labelTopMargin = widen(stock.topMargin);
    config.labelHeight = widen(stock.labelHeight);
    config.labelWidth = widen(stock.labelWidth);
}

LabelLayout ConfigDefaults::firstLabelStock(Store& store) {
    return store.labels().fetch(1).value_or(DefaultRecords::labelLayout());
}

Config ConfigDefaults::inForce(const Config& stored, const LabelLayout& firstStock) {
    Config c = stored;
    c.nsNumber = stored.nsNumber == "Y" ? "Y" : "N";
    c.showCards = stored.showBacks() ? "No" : "Yes";
    c.cardType = stored.barCoded() ? "Bar Coded" : "Standard";
    c.cardBacks = static_cast<std::uint8_t>(cardBackDesign(stored));
    if (stored.labelPageHeight.scaled() == 0) {
        copyLabelMeasures(firstStock, c);
        c.labelFont = firstStock.fontSize;
    }
    if (c.labelFont == 0)
        c.labelFont = kLabelPoints;
    return c;
}

}  // namespace tarvo
