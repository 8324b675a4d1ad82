#include "reports/LabelStock.h"

#include <cmath>

#include "data/Store.h"
#include "shell/ConfigDefaults.h"
#include "shell/DefaultRecords.h"

namespace tarvo::reports {

namespace {
int whole(double room, double size) {
    if (!(size > 0) || !(room > 0))
        return 0;
    return static_cast<int>(std::floor(room / size + 1e-9));
}

QString mm(double value) {
    return QString::number(value, 'f', 2);
}
}  // namespace

LabelStock LabelStock::fromConfig(const Config& config) {
    LabelStock stock;
    stock.areaWidth = config.labelPageWidth.toDouble();
    stock.areaHeight = config.labelPageHeight.toDouble();
    stock.labelWidth = config.labelWidth.toDouble();
    stock.labelHeight = config.labelHeight.toDouble();
    stock.topMargin = config.labelTopMargin.toDouble();
    stock.leftMargin = config.labelLeftMargin.toDouble();
    stock.fontSize = config.labelFont;
    return stock;
}

int LabelStock::across() const {
    return whole(areaWidth, labelWidth);
}

int LabelStock::down() const {
    return whole(areaHeight, labelHeight);
}

QString LabelStock::refusal() const {
    if (!(labelWidth > 0) || !(labelHeight > 0))
        return QStringLiteral(
                   "The label stock's label is %1 x %2 mm: a label must be wider and "
                   "taller than 0 mm. Choose or change the stock under Labels.")
            .arg(mm(labelWidth), mm(labelHeight));
    if (across() < 1 || down() < 1)
        return QStringLiteral(
                   "The label stock's label (%1 x %2 mm) is larger than its label "
                   "area (%3 x %4 mm): no label fits. Choose or change the stock "
                   "under Labels.")
            .arg(mm(labelWidth), mm(labelHeight), mm(areaWidth), mm(areaHeight));
    return {};
}

LabelLayout LabelDefaults::builtIn() {
    return DefaultRecords::labelLayout();
}

Status LabelDefaults::apply(Store& store, const LabelLayout& layout, bool zeroFontToTen) {
    // Read afresh and written in one transaction: another window's change to the other
    // fields of the settings stays.
    auto stored = store.config().updateFields([&](Config& config) {
        ConfigDefaults::copyLabelMeasures(layout, config);
        config.labelFont = (zeroFontToTen && layout.fontSize == 0) ? 10 : layout.fontSize;
    });
    if (!stored)
        return stored.error();
    return success();
}

Result<Config> LabelDefaults::ensureChosen(Store& store) {
    auto current = store.config().fetchOrCreate();
    if (!current)
        return current.error();
    if (current.value().labelPageHeight.scaled() != 0)
        return current;
    const LabelLayout first = ConfigDefaults::firstLabelStock(store);
    if (auto applied = apply(store, first, true); !applied)
        return applied.error();
    return store.config().fetchOrCreate();
}

}  // namespace tarvo::reports
