#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

// A byte ring of a power-of-two size with an explicit count, so that a full ring is never
// mistaken for an empty one and a put never overwrites an unread byte. The owner guards the
// indices and the contents with its own lock; the count may be read without it.
class ByteRing {
 public:
  explicit ByteRing(size_t size) : size_(size), mask_(size - 1) {}

  // Allocates the storage when it is missing; false when that failed.
  bool Allocate() {
    if (!data_) data_.reset(new (std::nothrow) uint8_t[size_]);
    return data_ != nullptr;
  }
  // Uses storage that lives as long as the ring (a static ring).
  void UseStorage(uint8_t* storage) { fixed_ = storage; }
  void Free() {
    data_.reset();
    Clear();
  }
  bool HasStorage() const { return Storage() != nullptr; }

  void Clear() {
    write_ = 0;
    read_ = 0;
    count_.store(0);
  }

  size_t Size() const { return size_; }
  int32_t Count() const { return count_.load(std::memory_order_acquire); }
  size_t Room() const { return HasStorage() ? size_ - static_cast<size_t>(Count()) : 0; }

  // False (and nothing stored) when the ring is full or has no storage.
  bool Put(uint8_t byte) {
    uint8_t* d = Storage();
    if (!d || static_cast<size_t>(Count()) >= size_) return false;
    d[write_] = byte;
    write_ = (write_ + 1) & mask_;
    count_.fetch_add(1, std::memory_order_release);
    return true;
  }
  // False when the ring is empty or has no storage.
  bool Take(uint8_t& byte) {
    uint8_t* d = Storage();
    if (!d || Count() <= 0) return false;
    byte = d[read_];
    read_ = (read_ + 1) & mask_;
    count_.fetch_sub(1, std::memory_order_release);
    return true;
  }

 private:
  uint8_t* Storage() const { return fixed_ ? fixed_ : data_.get(); }

  size_t size_;
  size_t mask_;
  std::unique_ptr<uint8_t[]> data_;
  uint8_t* fixed_ = nullptr;
  size_t write_ = 0;
  size_t read_ = 0;
  std::atomic<int32_t> count_{0};
};
