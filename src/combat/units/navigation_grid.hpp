#pragma once

#include "engine/navigation/grid_pathfinder.hpp"
#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

/// The walking grid of the room the units fight in, and the one place their path requests are answered.
/// It lies centred on its object, is scanned against the obstacle layers when it starts and whenever
/// asked, and answers the requests once a frame.
class NavigationGrid : public MonoSingleton<NavigationGrid> {
public:
    static void Describe(Fields<NavigationGrid>& fields);

    void Start() override;
    void Update() override;

    /// Marks the cells under obstacles again, after the room changed.
    void Rescan();
    /// The answer comes in a later frame; none comes once `owner` is destroyed.
    void RequestPath(Vec3 start, Vec3 end, GridPathfinder::Callback onDone, const Object* owner);

    GridPathfinder& Pathfinder() { return _pathfinder; }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    int _width = 20;
    int _depth = 30;
    float _cellSize = 0.5f;
    int _obstacleMask = 0;  ///< 0 stands for every obstacle layer.

    GridPathfinder _pathfinder;
};

}  // namespace rotfang
