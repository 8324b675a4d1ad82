#pragma once

#include <functional>
#include <vector>

#include "data/DataFile.h"

namespace tarvo {

// Tells listeners which data file an edit has changed.
class ChangeNotifier {
  public:
    using Listener = std::function<void(DataFile)>;
    void subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }
    void notify(DataFile file) const {
        for (const auto& listener : listeners_)
            listener(file);
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace tarvo
