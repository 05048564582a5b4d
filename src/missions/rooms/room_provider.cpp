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
    return dynamic_cast<IRoomProvider*>(_provider.Get());
}

RoomInstance* RoomProvider::CurrentRoom() {
    RoomProvider* self = Instance();
    IRoomProvider* provider = self != nullptr ? self->Provider() : nullptr;
    return provider != nullptr ? provider->CurrentRoomInstance() : nullptr;
}

}  // namespace rotfang
