#pragma once

#include <algorithm>
#include <array>

// A fixed number of values made from their keys and kept for reuse, so that switching between
// the few keys a drawing uses builds nothing once each has been seen. Once every slot is taken
// a new key replaces the slot filled longest ago. Keys compare with ==.
template <class Key, class Value, int N>
class KeptSlots {
public:
    // The value kept for key, made by make(key) when there is none.
    template <class Make>
    const Value& Get(const Key& key, Make make) {
        if (last_ >= 0 && keys_[last_] == key) return values_[last_];
        for (int i = 0; i < kept_; ++i)
            if (keys_[i] == key) return values_[last_ = i];
        last_ = next_;
        next_ = (next_ + 1) % N;
        kept_ = std::max(kept_, last_ + 1);
        keys_[last_] = key;
        values_[last_] = make(key);
        return values_[last_];
    }

private:
    std::array<Key, N> keys_{};
    std::array<Value, N> values_{};
    int kept_ = 0;
    int next_ = 0;
    int last_ = -1; // the slot found last, tried first
};
