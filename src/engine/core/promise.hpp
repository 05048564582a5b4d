#pragma once

#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace rotfang {

enum class PromiseState { Pending, Resolved, Rejected };

/// The reason a promise was rejected, when it is only a message.
class PromiseError : public std::runtime_error {
public:
    explicit PromiseError(const std::string& what) : std::runtime_error(what) {}
};

/// A rejection that no continuation handled: raised once per rejected promise at the end of the frame
/// (or step) in which it was rejected, when nothing is attached to it by then.
struct UnhandledRejection {
    std::string sender;
    std::exception_ptr error;
};

template <typename T = void>
class Promise;

namespace detail {

/// The shared state of a promise. Continuations run in the order they were attached.
template <typename T>
struct PromiseData {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    PromiseState state = PromiseState::Pending;
    std::optional<Value> value;
    std::exception_ptr error;
    std::vector<std::function<void(PromiseData&)>> continuations;
    bool handled = false;
    std::string name;
};

/// Queues a rejection that may still be handled before the end of the frame.
void NoteRejection(std::shared_ptr<void> data, const bool* handled, const std::string* name, std::exception_ptr error);

template <typename T>
struct IsPromise : std::false_type {
    using Value = T;
};
template <typename T>
struct IsPromise<Promise<T>> : std::true_type {
    using Value = T;
};

/// What a continuation returns: it takes the value, or nothing for a promise of nothing.
template <typename T, typename Function>
struct ContinuationResult {
    using Type = std::invoke_result_t<Function, const T&>;
};
template <typename Function>
struct ContinuationResult<void, Function> {
    using Type = std::invoke_result_t<Function>;
};

}  // namespace detail

/// Promises of the whole run: the unhandled-rejection notice and the end-of-frame check that feeds it.
class Promises {
public:
    /// Listeners of unhandled rejections. With no listener the rejection is logged as an error.
    static Event<const UnhandledRejection&>& UnhandledRejected();
    /// Raises the notice for every rejection still unhandled. The frame loop calls it.
    static void ReportUnhandled();
};

/// A value (or nothing) that arrives later, or an error. Continuations attached with `Then` run when it
/// resolves; a continuation that names an owner object is dropped when the owner has been destroyed,
/// and the promise it returned then never settles.
template <typename T>
class Promise {
public:
    using Data = detail::PromiseData<T>;
    using Value = typename Data::Value;
    using ResolveFunction = std::conditional_t<std::is_void_v<T>, std::function<void()>, std::function<void(Value)>>;
    using RejectFunction = std::function<void(std::exception_ptr)>;

    /// A pending promise.
    Promise() : _data(std::make_shared<Data>()) {}

    /// A promise whose resolver runs at once, given the resolve and reject callbacks.
    explicit Promise(const std::function<void(ResolveFunction, RejectFunction)>& resolver) : Promise() {
        try {
            resolver(Resolver(), Rejecter());
        } catch (...) {
            DoReject(std::current_exception());
        }
    }

    static Promise Resolved()
        requires std::is_void_v<T>
    {
        Promise promise;
        promise.Resolve();
        return promise;
    }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    static Promise Resolved(U value) {
        Promise promise;
        promise.Resolve(std::move(value));
        return promise;
    }

    static Promise Rejected(std::exception_ptr error) {
        Promise promise;
        promise.DoReject(std::move(error));
        return promise;
    }

    static Promise Rejected(const std::string& message) {
        return Rejected(std::make_exception_ptr(PromiseError(message)));
    }

    PromiseState State() const { return _data->state; }
    bool IsPending() const { return _data->state == PromiseState::Pending; }
    bool IsResolved() const { return _data->state == PromiseState::Resolved; }
    bool IsRejected() const { return _data->state == PromiseState::Rejected; }
    /// The value of a resolved promise.
    const Value& Get() const { return *_data->value; }
    std::exception_ptr Error() const { return _data->error; }

    /// A name for logs, such as the screen that returned it.
    Promise& Named(std::string name) {
        _data->name = std::move(name);
        return *this;
    }

    void Resolve()
        requires std::is_void_v<T>
    {
        Settle(Value{});
    }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    void Resolve(U value) {
        Settle(std::move(value));
    }

    void Reject(std::exception_ptr error) { DoReject(std::move(error)); }
    void Reject(const std::string& message) { DoReject(std::make_exception_ptr(PromiseError(message))); }

    /// Runs `onResolved` with the value once resolved. Its result, flattened when it is itself a
    /// promise, resolves the returned promise; a rejection or a throw passes on to it.
    template <typename Function>
    auto Then(Function&& onResolved) const {
        return Chain({}, false, std::forward<Function>(onResolved));
    }

    /// As `Then`, but the continuation is dropped when the owner has been destroyed.
    template <typename Function>
    auto Then(const Object* owner, Function&& onResolved) const {
        return Chain(Ref<Object>(const_cast<Object*>(owner)), true, std::forward<Function>(onResolved));
    }

    /// Handles a rejection; the returned promise resolves once either this resolves or the handler ran.
    Promise<void> Catch(std::function<void(std::exception_ptr)> onRejected) const {
        Promise<void> next;
        _data->handled = true;
        Attach([next, onRejected = std::move(onRejected)](Data& data) mutable {
            if (data.state == PromiseState::Resolved) {
                next.Resolve();
                return;
            }
            try {
                onRejected(data.error);
                next.Resolve();
            } catch (...) {
                next.Reject(std::current_exception());
            }
        });
        return next;
    }

    /// Runs once settled either way; the returned promise settles as this one did.
    Promise Finally(std::function<void()> action) const {
        Promise next;
        _data->handled = true;
        Attach([next, action = std::move(action)](Data& data) mutable {
            try {
                action();
            } catch (...) {
                next.Reject(std::current_exception());
                return;
            }
            next.Adopt(data);
        });
        return next;
    }

    /// Resolves once every promise has resolved; rejects with the first rejection.
    static Promise<void> All(const std::vector<Promise>& promises)
        requires std::is_void_v<T>
    {
        Promise<void> all;
        if (promises.empty()) {
            all.Resolve();
            return all;
        }
        auto left = std::make_shared<size_t>(promises.size());
        for (const Promise& promise : promises) {
            promise._data->handled = true;
            promise.Attach([all, left](Data& data) mutable {
                if (!all.IsPending()) {
                    return;
                }
                if (data.state == PromiseState::Rejected) {
                    all.Reject(data.error);
                } else if (--*left == 0) {
                    all.Resolve();
                }
            });
        }
        return all;
    }

private:
    template <typename>
    friend class Promise;

    ResolveFunction Resolver() const {
        if constexpr (std::is_void_v<T>) {
            return [self = *this]() mutable {
                if (self.IsPending()) {
                    self.Resolve();
                }
            };
        } else {
            return [self = *this](Value value) mutable {
                if (self.IsPending()) {
                    self.Resolve(std::move(value));
                }
            };
        }
    }

    RejectFunction Rejecter() const {
        return [self = *this](std::exception_ptr error) mutable {
            if (self.IsPending()) {
                self.DoReject(std::move(error));
            }
        };
    }

    void Attach(std::function<void(Data&)> continuation) const {
        if (_data->state == PromiseState::Pending) {
            _data->continuations.push_back(std::move(continuation));
        } else {
            continuation(*_data);
        }
    }

    void Settle(Value value) {
        if (_data->state != PromiseState::Pending) {
            return;
        }
        _data->value = std::move(value);
        _data->state = PromiseState::Resolved;
        RunContinuations();
    }

    void DoReject(std::exception_ptr error) {
        if (_data->state != PromiseState::Pending) {
            return;
        }
        _data->error = std::move(error);
        _data->state = PromiseState::Rejected;
        if (!_data->handled) {
            detail::NoteRejection(_data, &_data->handled, &_data->name, _data->error);
        }
        RunContinuations();
    }

    void RunContinuations() {
        auto continuations = std::move(_data->continuations);
        _data->continuations.clear();
        for (auto& continuation : continuations) {
            continuation(*_data);
        }
    }

    /// Settles this promise as another one settled.
    void Adopt(const Data& other) {
        if (other.state == PromiseState::Rejected) {
            DoReject(other.error);
        } else {
            Settle(*other.value);
        }
    }

    template <typename Function>
    auto Chain(Ref<Object> owner, bool hasOwner, Function&& onResolved) const {
        using Result = typename detail::ContinuationResult<T, Function>::Type;
        using NextValue = typename detail::IsPromise<Result>::Value;
        Promise<NextValue> next;
        _data->handled = true;
        Attach([next, owner, hasOwner, function = std::forward<Function>(onResolved)](Data& data) mutable {
            if (data.state == PromiseState::Rejected) {
                next.DoReject(data.error);
                return;
            }
            if (hasOwner && !owner) {
                return;
            }
            try {
                if constexpr (detail::IsPromise<Result>::value) {
                    Result inner = Invoke(function, data);
                    inner._data->handled = true;
                    inner.Attach([next](typename Result::Data& innerData) mutable { next.Adopt(innerData); });
                } else if constexpr (std::is_void_v<Result>) {
                    Invoke(function, data);
                    next.Settle({});
                } else {
                    next.Settle(Invoke(function, data));
                }
            } catch (...) {
                next.DoReject(std::current_exception());
            }
        });
        return next;
    }

    template <typename Function>
    static decltype(auto) Invoke(Function& function, const Data& data) {
        if constexpr (std::is_void_v<T>) {
            return function();
        } else {
            return function(*data.value);  // NOLINT(bugprone-unchecked-optional-access): called once settled
        }
    }

    std::shared_ptr<Data> _data;
};

}  // namespace rotfang
