#pragma once

// Private to the physics folder: only its .cpp files include Bullet.

#include "engine/core/math.hpp"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace rotfang {

/// Conversions between our vectors and quaternions and Bullet's; its quaternions keep w last.
inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform Pose(Vec3 position, Quat rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace rotfang
