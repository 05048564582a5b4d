#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace rotfang {

/// Thrown when a `Ref` to a destroyed object is followed. The engine catches it at every call into
/// game code, logs it and goes on.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

/// Base of everything the engine hands out by reference: scene objects, components and authored assets.
/// Each holds a slot in the object table; destroying it bumps the slot's generation, which turns every
/// `Ref` to it false at once, while its memory stays until the end of the frame.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// Whether the object has been destroyed (its refs are already false).
    bool IsDestroyed() const;
    /// The object's text form, "Name (Type)", for logs.
    virtual std::string ToString() const;
    /// The readable name of the most derived type.
    std::string TypeName() const;

    std::uint32_t Slot() const { return _slot; }
    std::uint32_t Generation() const { return _generation; }

protected:
    /// Turns every ref to this object false. Memory is released later by the owner.
    void MarkDestroyed();

private:
    friend class ComponentScheduler;
    friend class SceneManager;

    std::string _name;
    std::uint32_t _slot;
    std::uint32_t _generation;
};

namespace detail {
bool IsSlotCurrent(std::uint32_t slot, std::uint32_t generation);
[[noreturn]] void ThrowMissingReference(const char* typeName);
std::string Demangle(const char* mangled);
}  // namespace detail

/// The readable name of a C++ type, without namespaces.
std::string ReadableTypeName(const std::type_info& type);

/// A generation-checked handle to an `Object` (or to an interface that an object implements). It is
/// false once the object is destroyed; following it then throws `MissingReference`.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

    Ref(T* pointer) {  // NOLINT(google-explicit-constructor)
        if (pointer == nullptr) {
            return;
        }
        const Object* object = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = pointer;
        } else {
            object = dynamic_cast<const Object*>(pointer);
        }
        if (object == nullptr || object->IsDestroyed()) {
            return;
        }
        _pointer = pointer;
        _slot = object->Slot();
        _generation = object->Generation();
    }

    Ref(T& reference) : Ref(&reference) {}  // NOLINT(google-explicit-constructor)

    template <typename U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
        : _pointer(other.Get()), _slot(other._slot), _generation(other._generation) {
        if (_pointer == nullptr) {
            *this = {};
        }
    }

    /// The object, or null once it has been destroyed.
    T* Get() const { return _pointer != nullptr && detail::IsSlotCurrent(_slot, _generation) ? _pointer : nullptr; }

    T* operator->() const { return &Follow(); }
    T& operator*() const { return Follow(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// The same object seen as another type, or an empty ref when it is not one.
    template <typename U>
    Ref<U> As() const {
        T* pointer = Get();
        if constexpr (std::is_convertible_v<T*, U*>) {
            return Ref<U>(static_cast<U*>(pointer));
        } else {
            return Ref<U>(dynamic_cast<U*>(pointer));
        }
    }

    void Reset() { *this = {}; }

    /// Two refs are equal when they name the same live object, or when both are empty or stale.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <typename U>
    friend class Ref;

    T& Follow() const {
        T* pointer = Get();
        if (pointer == nullptr) {
            detail::ThrowMissingReference(typeid(T).name());
        }
        return *pointer;
    }

    T* _pointer = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

/// Whether a pointer refers to a live object; null and destroyed objects are not alive.
inline bool IsAlive(const Object* object) {
    return object != nullptr && !object->IsDestroyed();
}

}  // namespace rotfang

template <typename T>
struct std::hash<rotfang::Ref<T>> {
    size_t operator()(const rotfang::Ref<T>& ref) const noexcept { return std::hash<const void*>{}(ref.Get()); }
};
