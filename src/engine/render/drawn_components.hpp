#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rotfang {

class BlobShadow;
class Camera;
class Component;
class FloorSprite;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class PostProcessVolume;
class SkinnedModel;
class TrailRenderer;

/// The active and enabled components of the kinds that draw or light a frame, found in one walk of the
/// drawn scenes and kept while a frame is drawn. A frame used to walk every object once for each kind, and
/// again for each camera, looking at every component of every object, pooled and switched off ones too.
///
/// Whoever reads the lists holds a `Scope`; the outermost scope walks the scenes and, when it ends, forgets
/// what it found, so that nothing found outlives the frame. The scenes must not change while a scope is
/// held (drawing does not change them).
class DrawnComponents {
public:
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        /// In the order of the scenes and of a walk of each, depth first, an object before its children.
        template <typename T>
        const std::vector<T*>& Of() const {
            return std::get<std::vector<T*>>(_found->_lists);
        }

    private:
        DrawnComponents* _found;
        bool _outermost;
    };

private:
    using Lists =
        std::tuple<std::vector<BlobShadow*>, std::vector<Camera*>, std::vector<FloorSprite*>, std::vector<Light*>,
                   std::vector<LineRenderer*>, std::vector<MeshRenderer*>, std::vector<ParticleSystem*>,
                   std::vector<PostProcessVolume*>, std::vector<SkinnedModel*>, std::vector<TrailRenderer*>>;
    static DrawnComponents& Current();
    void Gather();
    void Forget();
    void Add(Component& component);
    std::uint32_t KindsOf(Component& component);

    Lists _lists;
    /// Which kinds each concrete type of component met so far is, one bit each.
    std::unordered_map<std::type_index, std::uint32_t> _kindsByType;
    int _depth = 0;
};

}  // namespace rotfang
