/*
 * Keeps turrets supplied with targets in two ways. EnemyDetector works alone: it holds a target
 * while it stays in reach and otherwise runs a physics search at intervals. EnemyDetectorAgent
 * just stores its range and target and signs up with EnemyDetectorJobManager, whose Update tests
 * the targets of its agents together and lists the agents left without a valid one.
 */
#include "base_building/turrets/enemy_detector.hpp"

#include "engine/core/jobs.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>

namespace rotfang {

void EnemyDetector::Describe(Fields<EnemyDetector>& fields) {
    fields.Add("range", &EnemyDetector::_range);
    fields.Add("checkTime", &EnemyDetector::_checkTime);
    fields.Add("enemyLayers", &EnemyDetector::_enemyLayers);
}

void EnemyDetector::Awake() {
    // At most 5% of the interval either way: 0.0075 s for 0.15 s. It is added to each regular
    // wait, so detectors that woke together drift apart instead of searching in the same frames.
    _randomOffset = SharedRandom().Range(-0.05f, 0.05f) * _checkTime;
    _nextScanTime = GameTime().GameTime() + _checkTime + _randomOffset;
}

void EnemyDetector::Update() {
    const Vec3 position = GetTransform().Position();
    // The flag is kept beside the reference because a destroyed target reads as null, just like no
    // target; the flag tells a loss from having had none.
    if (_hasTarget) {
        // A target that was destroyed counts as gone too: the search runs again in this frame.
        const Collider* target = _target.Get();
        if (target != nullptr && target->IsActiveAndEnabled()) {
            const Vec3 offset = target->GetTransform().Position() - position;
            if (glm::dot(offset, offset) <= _squaredRanged) {
                return;
            }
        }
        _target = nullptr;
        _hasTarget = false;
        _nextScanTime = 0;
    }
    const double now = GameTime().GameTime();
    if (now < _nextScanTime) {
        return;
    }
    Search();
    // Counted from now, not from the missed moment, so a long frame is not followed by a burst of
    // searches.
    _nextScanTime = now + _checkTime + _randomOffset;
}

void EnemyDetector::Search() {
    const Vec3 position = GetTransform().Position();
    // The buffer holds MaxResults colliders, so the nearest is chosen among at most five.
    const int count = Physics::OverlapSphereNonAlloc(position, _range, _colliders, _enemyLayers, QueryTriggers::Ignore);
    Collider* nearest = nullptr;
    float nearestDistance = 0;
    for (int i = 0; i < count; ++i) {
        Collider* candidate = _colliders[static_cast<size_t>(i)];
        const Vec3 offset = candidate->GetTransform().Position() - position;
        const float distance = glm::dot(offset, offset);
        // Squared distances give the same order without a square root. On a tie the earlier result
        // stays.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    _target = nearest;
    _hasTarget = nearest != nullptr;
    if (nearest != nullptr) {
        const Bounds bounds = nearest->GetBounds();
        // The sphere catches a collider by its edge, while Update measures to its position. The
        // larger horizontal extent is added so that a target just caught is not dropped in the
        // next frame: range 5 with extents 0.5 and 0.3 gives a reach of 5.5, stored as 30.25.
        const float reach = _range + std::max(bounds.extents.x, bounds.extents.z);
        _squaredRanged = reach * reach;
    } else {
        _squaredRanged = 0;
    }
}

void EnemyDetectorAgent::Describe(Fields<EnemyDetectorAgent>& fields) {
    fields.Add("range", &EnemyDetectorAgent::_range);
    fields.Add("enemyLayers", &EnemyDetectorAgent::_enemyLayers);
}

void EnemyDetectorAgent::Awake() {
    if (EnemyDetectorJobManager* manager = EnemyDetectorJobManager::Instance()) {
        manager->Register(*this);
    }
}

void EnemyDetectorAgent::OnDestroy() {
    // The manager holds plain pointers, so an agent must leave its list before it is gone, or the
    // next Update would read freed memory.
    if (EnemyDetectorJobManager* manager = EnemyDetectorJobManager::UnsafeInstance()) {
        manager->Unregister(*this);
    }
}

void EnemyDetectorAgent::SetLastScanTimeToNow() {
    _lastScanTime = GameTime().GameTime();
}

void EnemyDetectorJobManager::Describe(Fields<EnemyDetectorJobManager>& fields) {
    fields.Inherit<MonoSingleton<EnemyDetectorJobManager>>();
    fields.Add("checkTime", &EnemyDetectorJobManager::_checkTime);
}

void EnemyDetectorJobManager::Register(EnemyDetectorAgent& agent) {
    // Registering twice has no effect, so an agent appears once in the list and gets one slot in
    // the pass.
    if (std::ranges::find(_agents, &agent) == _agents.end()) {
        _agents.push_back(&agent);
    }
}

void EnemyDetectorJobManager::Unregister(EnemyDetectorAgent& agent) {
    std::erase(_agents, &agent);
}

void EnemyDetectorJobManager::SetNextScanTime() {
    _nextScanTime = GameTime().GameTime() + _checkTime;
}

// Scene objects are read on the calling thread first; the parallel part then works on plain
// arrays, and the results are collected afterwards.
void EnemyDetectorJobManager::Update() {
    const size_t count = _agents.size();
    // Bytes rather than vector<bool>, whose packed bits cannot be written from several threads at
    // once. A slot left at 0 skips the distance test and puts its agent on the scan list.
    std::vector<std::uint8_t> active(count, 0);
    std::vector<Vec3> agentPositions(count, Vec3(0));
    std::vector<Vec3> targetPositions(count, Vec3(0));
    std::vector<float> ranges(count, 0);
    for (size_t i = 0; i < count; ++i) {
        ranges[i] = _agents[i]->Range();
        const Collider* target = _agents[i]->Target();
        if (target != nullptr && target->IsActiveAndEnabled()) {
            active[i] = 1;
            agentPositions[i] = _agents[i]->GetTransform().Position();
            targetPositions[i] = target->GetTransform().Position();
        }
    }
    // The lambda refers to local arrays, so the work must be complete before they are read below
    // or go out of scope.
    Jobs::ParallelFor(count, 3, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            if (active[i] != 0) {
                // No allowance for the target's width here, unlike in EnemyDetector: with range 5,
                // a target at 5.2 is out.
                active[i] = glm::distance(agentPositions[i], targetPositions[i]) <= ranges[i] ? 1 : 0;
            }
        }
    }).Complete();
    _agentsToScan.clear();
    for (size_t i = 0; i < count; ++i) {
        if (active[i] == 0) {
            _agentsToScan.push_back(_agents[i]);
        }
    }
}

}  // namespace rotfang
