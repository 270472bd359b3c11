#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>

namespace icetag {

// Base of everything a handle can point at. The token dies with the object, so handles see
// the destruction without any global registry.
class Tracked {
  public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    std::weak_ptr<const void> lifeToken() const { return token_; }
    bool alive() const { return token_ != nullptr; }

  protected:
    void endLife() { token_.reset(); }

  private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

// A handle to an object or component that tests false once its target is destroyed.
// Handles are the only references that may be kept across frames.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = target->lifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    // True when the handle was never set, as opposed to set and since destroyed.
    bool empty() const { return ptr_ == nullptr; }

  private:
    T& deref() const {
        T* p = get();
        if (!p) throw std::logic_error("use of a handle whose target no longer exists");
        return *p;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace icetag
