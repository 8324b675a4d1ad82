#pragma once

#include "data/Config.h"

namespace tarvo {

// The settings window's edit of the Config record. It keeps the record as the window read it,
// so that saving writes over a freshly read record only the fields the operator changed:
// a field set elsewhere meanwhile (a label stock, the random seeds) is not undone.
class ConfigEdit {
  public:
    explicit ConfigEdit(Config original) : original_(std::move(original)) {}

    const Config& original() const { return original_; }

    // `fresh` with every field of `edited` that differs from the original.
    Config mergedInto(const Config& edited, Config fresh) const;
    bool changed(const Config& edited) const;

  private:
    Config original_;
};

}  // namespace tarvo
