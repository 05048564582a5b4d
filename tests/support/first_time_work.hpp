#pragma once

#include "engine/core/frame_events.hpp"
#include "engine/scene/application.hpp"

#include <functional>
#include <string>
#include <utility>

namespace rotfang {

/// Keeps, frame by frame, the first-time work done in the frames that `watched` picks out (those a cover
/// should have spared: a player sees them): an asset read or a picture rasterised, and whatever else
/// `alsoWork` counts.
class FirstTimeWork : public EngineSystem {
public:
    using Frame = std::function<bool()>;
    using Work = std::function<bool(const FrameEvents::Tally&)>;

    explicit FirstTimeWork(Frame watched, Work alsoWork = nullptr)
        : _watched(std::move(watched)), _alsoWork(std::move(alsoWork)) {
        FrameEvents::SetRecording(true);
    }
    ~FirstTimeWork() override { FrameEvents::SetRecording(false); }
    FirstTimeWork(const FirstTimeWork&) = delete;
    FirstTimeWork& operator=(const FirstTimeWork&) = delete;

    void EndFrame() override {
        const FrameEvents::Tally tally = FrameEvents::Take();
        const bool work = tally.Count(FrameEvents::Kind::AssetRead) > 0 ||
                          tally.Count(FrameEvents::Kind::PictureMade) > 0 || (_alsoWork && _alsoWork(tally));
        if (work && _watched()) {
            read += tally.Describe() + "\n";
        }
    }

    /// One line for each watched frame that did such work.
    std::string read;

private:
    Frame _watched;
    Work _alsoWork;
};

}  // namespace rotfang
