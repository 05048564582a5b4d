#pragma once

#include "engine/content/fields.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <array>
#include <vector>

namespace rotfang {

/// The enemies' layers: `Enemies`, `Runners` and `EnemiesNoClip`.
inline constexpr int DefaultEnemyLayers = (1 << 9) | (1 << 14) | (1 << 17);

/// Finds the nearest enemy within range a few times a second, each detector at its own moment, and drops
/// its target the frame it leaves the range or is switched off.
class EnemyDetector final : public Component {
public:
    static constexpr size_t MaxResults = 5;

    static void Describe(Fields<EnemyDetector>& fields);

    void Awake() override;
    void Update() override;

    Collider* Target() const { return _target.Get(); }
    float Range() const { return _range; }
    float RandomOffset() const { return _randomOffset; }
    double NextScanTime() const { return _nextScanTime; }

private:
    void Search();

    float _range = 5;
    float _checkTime = 0.15f;
    int _enemyLayers = DefaultEnemyLayers;
    std::array<Collider*, MaxResults> _colliders{};
    double _nextScanTime = 0;
    float _squaredRanged = 0;
    float _randomOffset = 0;
    Ref<Collider> _target;
    bool _hasTarget = false;
};

/// A detector whose target is checked by the job manager, with the others, in one parallel pass a frame.
class EnemyDetectorAgent final : public Component {
public:
    static void Describe(Fields<EnemyDetectorAgent>& fields);

    void Awake() override;
    void OnDestroy() override;

    float Range() const { return _range; }
    int EnemyLayers() const { return _enemyLayers; }
    Collider* Target() const { return _target.Get(); }
    void SetTarget(Collider* target) { _target = target; }
    double LastScanTime() const { return _lastScanTime; }
    void SetLastScanTimeToNow();
    void ResetLastScanTime() { _lastScanTime = 0; }

private:
    float _range = 5;
    int _enemyLayers = DefaultEnemyLayers;
    Ref<Collider> _target;
    double _lastScanTime = 0;
};

/// Checks every frame, in parallel, whether each registered agent's target is still there and in range,
/// and lists the agents that need a new one.
class EnemyDetectorJobManager final : public MonoSingleton<EnemyDetectorJobManager> {
public:
    static void Describe(Fields<EnemyDetectorJobManager>& fields);

    void Update() override;

    void Register(EnemyDetectorAgent& agent);
    void Unregister(EnemyDetectorAgent& agent);
    void SetNextScanTime();

    const std::vector<EnemyDetectorAgent*>& Agents() const { return _agents; }
    const std::vector<EnemyDetectorAgent*>& AgentsToScan() const { return _agentsToScan; }

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override { _agents.clear(); }

private:
    float _checkTime = 0.1f;
    double _nextScanTime = 0;
    std::vector<EnemyDetectorAgent*> _agents;
    std::vector<EnemyDetectorAgent*> _agentsToScan;
};

}  // namespace rotfang
