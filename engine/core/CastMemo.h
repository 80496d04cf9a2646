#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

// Results of dynamic_cast remembered per dynamic type. For one most-derived type a cast to a
// given class always fails or lands at the same offset, so after its first cast a type costs
// one table look-up instead of a walk of its class tree. Main thread only, like the objects.
class CastMemo {
public:
    static constexpr std::ptrdiff_t kFails = PTRDIFF_MIN;

    // The offset remembered for `type` (kFails: the cast fails); false when not seen yet.
    bool Find(const std::type_info* type, std::ptrdiff_t& offset) const {
        if (table_.empty()) return false;
        for (std::size_t i = Home(type);; i = (i + 1) & mask_) {
            if (table_[i].type == type) {
                offset = table_[i].offset;
                return true;
            }
            if (!table_[i].type) return false;
        }
    }
    void Remember(const std::type_info* type, std::ptrdiff_t offset) {
        if ((count_ + 1) * 2 > table_.size()) Grow();
        std::size_t i = Home(type);
        while (table_[i].type && table_[i].type != type) i = (i + 1) & mask_;
        if (!table_[i].type) ++count_;
        table_[i] = {type, offset};
    }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    std::size_t Home(const std::type_info* type) const {
        return std::size_t((std::uintptr_t(type) >> 3) * 0x9E3779B97F4A7C15ull >> 32) & mask_;
    }
    void Grow() {
        std::vector<Entry> old = std::move(table_);
        table_.assign(old.empty() ? 16 : old.size() * 2, Entry{});
        mask_ = table_.size() - 1;
        count_ = 0;
        for (const Entry& e : old)
            if (e.type) Remember(e.type, e.offset);
    }
    std::vector<Entry> table_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

// dynamic_cast<T*>(from), with the outcome remembered per dynamic type of `from`. `type` is
// that dynamic type when the caller knows it: a known failing cast then never reads `from`.
template <class T, class From> T* MemoCast(From* from, const std::type_info* type) {
    if (!from) return nullptr;
    static CastMemo memo;
    std::ptrdiff_t offset;
    const auto at = reinterpret_cast<std::intptr_t>(from);
    if (!memo.Find(type, offset)) {
        T* t = dynamic_cast<T*>(from);
        memo.Remember(type, t ? reinterpret_cast<std::intptr_t>(t) - at : CastMemo::kFails);
        return t;
    }
    return offset == CastMemo::kFails ? nullptr : reinterpret_cast<T*>(at + offset);
}

template <class T, class From> T* MemoCast(From* from) { return from ? MemoCast<T>(from, &typeid(*from)) : nullptr; }

}  // namespace engine
