#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

// The growing byte buffer the DXF formatter writes into: appends that the compiler inlines to a
// bounds check and a copy, which the standard strings do not offer. Growth is geometric; the
// contents beyond size() are undefined.
class TDxfByteBuffer {
public:
    void append(const char* s, std::size_t n) {
        if (n > cap_ - size_) Grow(n);
        std::memcpy(data_.get() + size_, s, n);
        size_ += n;
    }
    // Appends the first n of the N bytes at s, which must all be readable: a copy of fixed size
    // is a few moves, where one of n bytes is a call into the C library, and the group codes and
    // numbers, millions of them, are short.
    template <std::size_t N>
    void AppendShort(const char* s, std::size_t n) {
        if (cap_ - size_ < N) Grow(N);
        std::memcpy(data_.get() + size_, s, N);
        size_ += n;
    }
    void push_back(char c) {
        if (size_ == cap_) Grow(1);
        data_[size_++] = c;
    }
    // Longer or shorter; bytes added are not set.
    void resize(std::size_t n) {
        if (n > cap_) Grow(n - size_);
        size_ = n;
    }
    void clear() { size_ = 0; }
    char* data() { return data_.get(); }
    const char* data() const { return data_.get(); }
    std::size_t size() const { return size_; }

private:
    void Grow(std::size_t more) {
        std::size_t cap = cap_ ? cap_ * 2 : 4096;
        while (cap - size_ < more)
            cap *= 2;
        std::unique_ptr<char[]> bigger(new char[cap]);
        if (size_) std::memcpy(bigger.get(), data_.get(), size_);
        data_ = std::move(bigger);
        cap_ = cap;
    }

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0, cap_ = 0;
};
