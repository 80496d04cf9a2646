#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/rx/Observable.h"

namespace engine::detail {

// The subscribers of a subject or reactive property.
// Publishing walks the subscribers present when it starts, in subscription order; a subscriber
// added meanwhile is appended past that range, one removed meanwhile is only marked and erased
// once the outermost publish ends. Publishing allocates nothing.
template <class T>
class ObserverList : public std::enable_shared_from_this<ObserverList<T>> {
public:
    struct Node {
        Observer<T> observer;
        bool active = true;
    };

    bool completed = false;  // set by the owner; the list itself does not check it

    Subscription Add(Observer<T> o) {
        auto node = MakePooled<Node>();
        node->observer = std::move(o);
        nodes_.push_back(node);
        std::weak_ptr<ObserverList> weakList = this->shared_from_this();
        std::weak_ptr<Node> weakNode = node;
        return Subscription([weakList, weakNode] {
            auto n = weakNode.lock();
            if (!n || !n->active) return;
            n->active = false;
            if (auto l = weakList.lock()) l->Remove(n.get());
        });
    }

    void Publish(const T& v) {
        auto keep = this->shared_from_this();  // a subscriber may drop the owner meanwhile
        Guard g{*this};
        const std::size_t n = nodes_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Node* node = nodes_[i].get();
            if (node->active) node->observer.OnNext(v);
        }
    }

    void Complete() {
        auto keep = this->shared_from_this();
        Guard g{*this};
        const std::size_t n = nodes_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Node* node = nodes_[i].get();
            if (!node->active) continue;
            node->active = false;
            dirty_ = true;
            node->observer.OnCompleted();
        }
    }

    std::size_t Count() const {
        std::size_t c = 0;
        for (auto& n : nodes_)
            if (n->active) ++c;
        return c;
    }

private:
    struct Guard {
        ObserverList& l;
        explicit Guard(ObserverList& list) : l(list) { ++l.depth_; }
        ~Guard() {
            if (--l.depth_ == 0 && l.dirty_) l.Compact();
        }
    };

    // The observer is released now; the spent node stays in place until spent ones are half the
    // list, so a removal costs no search and no shift.
    void Remove(Node* n) {
        if (depth_ > 0) {
            dirty_ = true;
            return;
        }
        Observer<T> gone = std::move(n->observer);  // released after the bookkeeping
        n->observer = Observer<T>();
        if (++spent_ * 2 > nodes_.size()) Compact();
    }

    void Compact() {
        dirty_ = false;
        spent_ = 0;
        std::vector<std::shared_ptr<Node>> dead;
        for (auto& n : nodes_)
            if (!n->active) dead.push_back(std::move(n));
        std::erase_if(nodes_, [](const std::shared_ptr<Node>& n) { return !n; });
        // `dead` releases the observers here, outside any call into them.
    }

    std::vector<std::shared_ptr<Node>> nodes_;
    int depth_ = 0;
    std::size_t spent_ = 0;  // inactive nodes left in place by Remove
    bool dirty_ = false;
};

}  // namespace engine::detail
