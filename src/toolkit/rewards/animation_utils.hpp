#pragma once

#include "engine/core/routine.hpp"
#include "toolkit/rewards/bezier_segment.hpp"
#include "toolkit/rewards/motion_data.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace rotfang {

class AtoBItem;
class Component;

/// The routines that fly rewards along a segment, run on a host component in game time.
namespace AnimationUtils {

using ItemCallback = std::function<void(AtoBItem&)>;
using Callback = std::function<void()>;

/// Starts one item after another, `StartDelay` apart, and calls `onCompleteAllItems` once every item has
/// landed. A missing item (null) lands at once, so that the flight still completes.
Routine StartAnimationProcesses(std::vector<Ref<AtoBItem>> items, std::shared_ptr<BezierSegment> segment,
                                MotionData motionData, Ref<Component> host, ItemCallback onReleaseItem, bool reverse,
                                Callback onCompleteItem, Callback onCompleteAllItems);
/// Flies one item; on landing it takes one from `pending`, hands the item to `onReleaseItem`, then calls
/// `onComplete`.
Routine AnimationProcess(Ref<AtoBItem> item, std::shared_ptr<BezierSegment> segment, MotionData motionData,
                         std::shared_ptr<int> pending, ItemCallback onReleaseItem, Callback onComplete, bool reverse);
/// Reports 0, then the clock over `duration` each frame while below it, then 1.
Routine EvalueteValue(float duration, std::function<void(float)> onProgress);

}  // namespace AnimationUtils

}  // namespace rotfang
