#pragma once

#include "engine/core/event.hpp"
#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

class RoomInstance;

/// Whoever builds the rooms of a scene: the mission controller, or the tutorial's room controller. Code
/// that works in both scenes reaches the room only through `RoomProvider::Provider()`.
class IRoomProvider {
public:
    virtual ~IRoomProvider() = default;

    virtual RoomInstance* CurrentRoomInstance() const = 0;
    virtual Event<RoomInstance&>& NewRoomGenerated() = 0;
    virtual Event<RoomInstance&>& NewRoomFullyGenerated() = 0;
    virtual Event<>& RoomCleared() = 0;
    virtual Event<>& PlayerEnteredDoor() = 0;
    virtual Event<>& PlayerEnteredExitDoor() = 0;
};

/// Hands out the scene's room provider: the first component on its own object that is one.
class RoomProvider : public MonoSingleton<RoomProvider> {
public:
    static void Describe(Fields<RoomProvider>& fields) { fields.Inherit<MonoSingleton<RoomProvider>>(); }

    /// Null when the object carries no provider.
    IRoomProvider* Provider();
    /// The scene's provider, when the scene has one.
    static IRoomProvider* Current();
    /// The provider's current room, when there is a provider and a room.
    static RoomInstance* CurrentRoom();

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    Ref<Component> _provider;
};

}  // namespace rotfang
