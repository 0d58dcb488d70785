// Ownership of a platform client by a component. Copies of a component carry field values only
// (templates, clones), so a copy starts without a client of its own.
#pragma once

#include <memory>

/// Holds one object that copies of the holder do not share.
template <class T>
class ClientSlot {
 public:
  ClientSlot() = default;
  ClientSlot(const ClientSlot&) {}
  ClientSlot& operator=(const ClientSlot&) { return *this; }
  T* get() const { return p_.get(); }
  void reset(std::unique_ptr<T> p) { p_ = std::move(p); }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  std::unique_ptr<T> p_;
};
