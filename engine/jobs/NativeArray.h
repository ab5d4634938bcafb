#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>

namespace engine {

// A fixed-length buffer for job data, zeroed at creation and released by Dispose (or with the
// array). Jobs take spans of it; nothing may resize it while a job holds it.
template <class T>
class NativeArray {
public:
    NativeArray() = default;
    explicit NativeArray(int length) : n(length > 0 ? size_t(length) : 0), data_(std::make_unique<T[]>(n)) {}

    bool IsCreated() const { return data_ != nullptr; }
    int Length() const { return static_cast<int>(n); }
    T& operator[](int i) { return data_[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return data_[static_cast<size_t>(i)]; }
    T* data() { return data_.get(); }
    const T* data() const { return data_.get(); }
    std::span<T> span() { return {data_.get(), n}; }
    std::span<const T> span() const { return {data_.get(), n}; }
    // Copies as many elements as both hold.
    void CopyFrom(std::span<const T> src) { std::copy_n(src.begin(), std::min(src.size(), n), data_.get()); }
    void Dispose() {
        data_.reset();
        n = 0;
    }

private:
    size_t n = 0;
    std::unique_ptr<T[]> data_;
};

}  // namespace engine
