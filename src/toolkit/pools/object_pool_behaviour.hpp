#pragma once

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

#include <memory>

namespace rotfang {

/// What every pool tells about itself, whatever it pools.
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    /// The component on the template object that copies are made from; null once the pool is cleaned.
    virtual Component* Template() const = 0;
    /// Copies made so far; it never drops.
    virtual int InstanceCount() const = 0;
    /// Copies handed out and not yet returned.
    virtual int UsedInstanceCount() const = 0;
};

/// Sits on a pool's container, the object that holds its idle copies, and reports when the container
/// goes: the pool then cleans itself up.
class ObjectPoolBehaviour : public Component {
public:
    void Bind(std::weak_ptr<IObjectPool> pool) { _pool = std::move(pool); }
    std::shared_ptr<IObjectPool> Pool() const { return _pool.lock(); }

    void OnDestroy() override;

    Event<> Destroyed;

private:
    std::weak_ptr<IObjectPool> _pool;
};

}  // namespace rotfang
