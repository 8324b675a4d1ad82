#pragma once

#include <QString>
#include <cstdint>

#include "data/Config.h"
#include "data/LabelLayout.h"
#include "data/Result.h"

namespace tarvo {
class Store;
}

namespace tarvo::reports {

// The label stock in force, as the settings record holds it (millimetres, points).
struct LabelStock {
    double areaWidth = 0;
    double areaHeight = 0;
    double labelWidth = 0;
    double labelHeight = 0;
    double topMargin = 0;
    double leftMargin = 0;
    int fontSize = 0;

    static LabelStock fromConfig(const Config& config);

    int across() const;
    int down() const;
    // Why this stock cannot print (no label fits, or one of no size); empty when it can.
    QString refusal() const;
    // The point size every text of the label prints at: 10 when the stock says 0.
    double printPoints() const { return fontSize > 0 ? fontSize : 10; }
};

// The seven label fields of the settings record.
class LabelDefaults {
  public:
    // The built-in first stock, "4x2" on A4: used when stock 1 is missing.
    static LabelLayout builtIn();
    // Copies a stock into the seven label fields of a freshly read settings record and writes
    // it back; nothing else of the record changes. With `zeroFontToTen` a font size of 0 is
    // stored as 10 (the automatic first choice).
    static Status apply(Store& store, const LabelLayout& layout, bool zeroFontToTen = false);
    // Before printing: when no stock has been chosen (label page height 0), stock 1 (or the
    // built-in one) becomes the default. Returns the settings record in force afterwards.
    static Result<Config> ensureChosen(Store& store);
};

}  // namespace tarvo::reports
