#pragma once
#include "engine/Hooks.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Listeners of a widget's notification that carries values (a toggle's new state, the track
// entry that completed). They run in the order they were added; one that throws is logged and
// the others still run.
template <class... Args> class Callbacks {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        // Lists are never changed in place, so an Invoke under way keeps the one it started with.
        auto next = listeners_ ? std::make_shared<List>(*listeners_) : std::make_shared<List>();
        next->push_back(std::move(listener));
        listeners_ = std::move(next);
    }
    void RemoveAllListeners() { listeners_.reset(); }
    std::size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }

    // what names the notification in the log line of a listener that throws.
    void Invoke(std::string_view what, Args... args) const {
        InvokeLabelled([what] { return std::string(what); }, args...);
    }
    // Invoke, with the text naming the notification made only if a listener throws.
    template <class Label> void InvokeLabelled(Label&& label, Args... args) const {
        const std::shared_ptr<const List> held = listeners_;
        if (!held) return;
        for (const Listener& l : *held)
            RunGuardedLabelled(label, [&] { l(args...); });
    }

private:
    using List = std::vector<Listener>;
    std::shared_ptr<const List> listeners_;
};

} // namespace engine
