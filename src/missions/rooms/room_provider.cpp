/*
 * Finds the component that implements IRoomProvider beside this one and keeps it for later calls;
 * the static accessors pass null on when a link is missing.
 */
#include "missions/rooms/room_provider.hpp"

namespace rotfang {

IRoomProvider* RoomProvider::Provider() {
    if (!_provider) {
        for (Component* component : GetSceneObject().GetComponents<Component>()) {
            if (dynamic_cast<IRoomProvider*>(component) != nullptr) {
                _provider = *component;
                break;
            }
        }
    }
    // The reference is kept as a Component, so the interface has to be cast out again; an empty
    // reference gives null.
    return dynamic_cast<IRoomProvider*>(_provider.Get());
}

IRoomProvider* RoomProvider::Current() {
    RoomProvider* self = Instance();
    return self != nullptr ? self->Provider() : nullptr;
}

RoomInstance* RoomProvider::CurrentRoom() {
    IRoomProvider* provider = Current();
    return provider != nullptr ? provider->CurrentRoomInstance() : nullptr;
}

}  // namespace rotfang
