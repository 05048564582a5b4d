#pragma once

#include "engine/core/log.hpp"
#include "engine/core/ref.hpp"

#include <array>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <type_traits>

namespace rotfang {

namespace detail {

/// What the guarded raise logs when a listener throws.
void LogListenerFailure(const std::string& target, const std::source_location& where, const std::exception_ptr& error);
std::string ExceptionText(const std::exception_ptr& error);

using MethodKey = std::array<unsigned char, 16>;

template <typename Method>
MethodKey KeyOf(Method method) {
    static_assert(sizeof(Method) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(Method));
    return key;
}

}  // namespace detail

/// Identifies one listener of an event, for removing it again.
using ListenerId = std::uint64_t;

/// A multicast event. Each listener may name an owner object; listeners whose owner has been destroyed
/// are skipped. Listeners may subscribe and unsubscribe during a raise (new ones are first called by
/// the next raise), and a raise allocates nothing.
///
/// `Raise` is guarded: every listener runs on its own, and one that throws is logged and does not stop
/// the others. `RaiseUnguarded` lets the first exception through to the raiser.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    /// A listener with no owner: it is called as long as it stays subscribed.
    ListenerId Add(Handler handler, std::source_location where = std::source_location::current()) {
        return Insert({}, {}, false, std::move(handler), where);
    }

    /// A member function of an owner; it is skipped once the owner, if an `Object`, is destroyed.
    template <typename Owner>
    ListenerId Add(Owner* owner, void (Owner::*method)(Args...),
                   std::source_location where = std::source_location::current()) {
        return Insert(
            OwnerRef(owner), detail::KeyOf(method), true,
            [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); }, where);
    }

    /// A function that lives and dies with an owner object.
    template <typename Owner, typename Function>
        requires std::is_invocable_v<Function, Args...>
    ListenerId Add(Owner* owner, Function&& function, std::source_location where = std::source_location::current()) {
        return Insert(OwnerRef(owner), {}, false, Handler(std::forward<Function>(function)), where);
    }

    void Remove(ListenerId id) {
        for (Listener& listener : _listeners) {
            if (listener.id == id) {
                Drop(listener);
                return;
            }
        }
    }

    /// Removes the first subscription of that member function on that owner.
    template <typename Owner>
    void Remove(Owner* owner, void (Owner::*method)(Args...)) {
        const detail::MethodKey key = detail::KeyOf(method);
        for (Listener& listener : _listeners) {
            if (listener.id != 0 && listener.hasMethod && listener.target == owner && listener.method == key) {
                Drop(listener);
                return;
            }
        }
    }

    /// Removes every listener that the owner subscribed.
    void RemoveOwner(const void* owner) {
        DropWhere([owner](const Listener& listener) { return listener.target == owner; });
    }

    void Clear() {
        DropWhere([](const Listener&) { return true; });
    }

    size_t Count() const { return _listeners.size() - static_cast<size_t>(_dropped); }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) const { RaiseAll(true, args...); }
    void RaiseUnguarded(Args... args) const { RaiseAll(false, args...); }

private:
    struct Listener {
        ListenerId id = 0;  ///< 0 once removed.
        Ref<Object> owner;
        bool hasOwner = false;
        const void* target = nullptr;
        bool hasMethod = false;
        detail::MethodKey method{};
        Handler handler;
        std::source_location where;
    };

    struct OwnerInfo {
        Ref<Object> ref;
        bool hasOwner = false;
        const void* target = nullptr;
    };

    template <typename Owner>
    static OwnerInfo OwnerRef(Owner* owner) {
        if constexpr (std::is_base_of_v<Object, Owner>) {
            return {Ref<Object>(const_cast<std::remove_const_t<Owner>*>(owner)), true, owner};
        } else if constexpr (std::is_polymorphic_v<Owner>) {
            auto* object = dynamic_cast<Object*>(const_cast<std::remove_const_t<Owner>*>(owner));
            return {Ref<Object>(object), object != nullptr, owner};
        } else {
            return {{}, false, owner};
        }
    }

    ListenerId Insert(OwnerInfo owner, detail::MethodKey method, bool hasMethod, Handler handler,
                      std::source_location where) {
        const ListenerId id = ++_lastId;
        _listeners.push_back(
            {id, owner.ref, owner.hasOwner, owner.target, hasMethod, method, std::move(handler), where});
        return id;
    }

    void Drop(Listener& listener) {
        if (listener.id == 0) {
            return;
        }
        listener.id = 0;
        ++_dropped;
        if (_raising == 0) {
            Compact();
        }
    }

    /// Marks every listener that matches and compacts once, after the walk: compacting inside it would
    /// free the listeners it walks over.
    template <typename Predicate>
    void DropWhere(Predicate matches) {
        for (Listener& listener : _listeners) {
            if (listener.id != 0 && matches(listener)) {
                listener.id = 0;
                ++_dropped;
            }
        }
        if (_raising == 0) {
            Compact();
        }
    }

    void Compact() const {
        if (_dropped == 0) {
            return;
        }
        std::erase_if(_listeners, [](const Listener& listener) { return listener.id == 0; });
        _dropped = 0;
    }

    void RaiseAll(bool guarded, Args&... args) const {
        const size_t count = _listeners.size();
        ++_raising;
        struct Done {
            const Event& event;
            ~Done() {
                if (--event._raising == 0) {
                    event.Compact();
                }
            }
        } done{*this};

        for (size_t i = 0; i < count; ++i) {
            // A deque keeps its elements in place when listeners are added during the raise.
            const Listener& listener = _listeners[i];
            if (listener.id == 0 || (listener.hasOwner && !listener.owner)) {
                continue;
            }
            if (!guarded) {
                listener.handler(args...);
                continue;
            }
            try {
                listener.handler(args...);
            } catch (...) {
                const Object* owner = listener.owner.Get();
                detail::LogListenerFailure(owner != nullptr ? owner->ToString() : std::string("static"), listener.where,
                                           std::current_exception());
            }
        }
    }

    mutable std::deque<Listener> _listeners;
    mutable int _raising = 0;
    mutable int _dropped = 0;
    ListenerId _lastId = 0;
};

}  // namespace rotfang
