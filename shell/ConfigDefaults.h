#pragma once

#include "data/Config.h"
#include "data/LabelLayout.h"

namespace tarvo {

class Store;

// What the program uses for the settings a record leaves blank: no NS pair numbers, cards
// shown face up, standard cards, back 1, and the first label stock when none was chosen (its
// font size 0 printing at 10 points).
class ConfigDefaults {
  public:
    // The back a dealing window shows: the record's, or back 1 when it holds none of 1 to 14.
    static int cardBackDesign(const Config& config);
    // The stock that becomes the default when none has been chosen: stock 1, or the built-in
    // one when it is missing.
    static LabelLayout firstLabelStock(Store& store);
    // The record with every blank setting filled in as the program applies it.
    static Config inForce(const Config& stored, const LabelLayout& firstStock);
    // A label stock's measures into the settings' label fields; the font size is the caller's.
    static void copyLabelMeasures(const LabelLayout& stock, Config& config);
};

}  // namespace tarvo
