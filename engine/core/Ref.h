#pragma once

#include <memory>

namespace Engine::Core {

// Weak reference to a scene object or component. Reads empty once the target
// has been destroyed (at the end of the frame its destroy was asked in).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    Ref(std::weak_ptr<U> owner, T* target) : owner(std::move(owner)), ptr(target)
    {}

    T* Get() const { return owner.expired() ? nullptr : ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset()
    {
        owner.reset();
        ptr = nullptr;
    }

    template <class U>
    Ref<U> As() const
    {
        return Ref<U>(owner, dynamic_cast<U*>(Get()));
    }

private:
    std::weak_ptr<const void> owner;
    T* ptr = nullptr;
};

} // namespace Engine::Core
