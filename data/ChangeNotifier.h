#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "data/DataFile.h"

namespace tarvo {

// Tells listeners which data file an edit has changed. A listener may unsubscribe (itself or
// another) while it is being told.
class ChangeNotifier {
  public:
    using Listener = std::function<void(DataFile)>;
    using Subscription = std::size_t;

    Subscription subscribe(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void unsubscribe(Subscription id) {
        for (auto& entry : listeners_)
            if (entry.first == id)
                entry.second = nullptr;
    }
    void notify(DataFile file) {
        ++depth_;
        for (std::size_t i = 0; i < listeners_.size(); ++i)
            if (Listener listener = listeners_[i].second)
                listener(file);
        if (--depth_ == 0)
            std::erase_if(listeners_, [](const auto& entry) { return !entry.second; });
    }

  private:
    std::vector<std::pair<Subscription, Listener>> listeners_;
    Subscription lastId_ = 0;
    int depth_ = 0;
};

}  // namespace tarvo
