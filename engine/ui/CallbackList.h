#pragma once
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Listeners called in the order they were added (like a UnityEvent). A listener tied to an owner
// is skipped and dropped once the owner is destroyed. Listeners added or removed during Invoke
// take effect for the next call.
template <class... Args>
class CallbackList {
public:
    using Fn = std::function<void(Args...)>;
    int AddListener(Fn fn) { return AddListener(nullptr, std::move(fn)); }
    int AddListener(const Object* owner, Fn fn) {
        int id = next_++;
        entries_.push_back({id, OwnerToken(owner), std::move(fn)});
        return id;
    }
    void RemoveListener(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) { entries_.erase(it); return; }
    }
    void RemoveAllListeners() { entries_.clear(); }
    std::size_t listenerCount() const { return entries_.size(); }
    void Invoke(Args... args) {
        auto copy = entries_;
        for (auto& e : copy) {
            if (!e.owner.Alive()) { RemoveListener(e.id); continue; }
            bool stillThere = false;
            for (auto& cur : entries_) stillThere |= cur.id == e.id;
            if (stillThere && e.fn) e.fn(args...);
        }
    }

private:
    struct Entry {
        int id;
        OwnerToken owner;
        Fn fn;
    };
    std::vector<Entry> entries_;
    int next_ = 1;
};

}  // namespace engine
