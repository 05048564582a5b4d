#pragma once

#include "engine/core/log.hpp"
#include "engine/scene/application.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <deque>
#include <filesystem>
#include <string>

namespace rotfang {

/// Whether the developers' tools exist in this run: only with --debug.
class DebugTools {
public:
    /// Called before the first scene loads, whose cheat menu looks at it. With `enabled`, adds the debug
    /// panel to the application, which shows its screen once a scene is up when there is an interface.
    /// `dataFolder` is where the picture tools save.
    static void Enable(Application& application, bool enabled, std::filesystem::path dataFolder = {});
    static bool Enabled();
    static const std::filesystem::path& DataFolder();
};

/// The debug panel's contents: the newest log lines and the frame times.
class DebugPanel final : public EngineSystem {
public:
    /// A few, one row each below the two rows of frame figures, in a strip narrow enough to leave the top of
    /// a room in sight.
    static constexpr size_t MaxLines = 5;
    static constexpr size_t FrameWindow = 120;

    DebugPanel();
    ~DebugPanel() override;
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    void AfterUpdate() override;

    /// Oldest first, each as "LEVEL text".
    const std::deque<std::string>& Lines() const { return _lines; }
    /// Over the last frames, in milliseconds of real time.
    float AverageFrameMilliseconds() const;
    float WorstFrameMilliseconds() const;
    /// The panel as text: the frame times, then the log.
    std::string Text() const;

private:
    int _sink = -1;
    bool _screenMade = false;
    std::deque<std::string> _lines;
    std::deque<float> _frames;
};

/// Shows the debug panel's text on its screen's label, refreshed a few times a second.
class DebugPanelView final : public QuillBehaviour {
public:
    static constexpr const char* ScreenPath = "Interface/Screens/DebugPanel";
    static constexpr float Refresh = 0.25f;

    static void Describe(Fields<DebugPanelView>& fields);
    void Update() override;

private:
    double _nextRefresh = 0;
};

}  // namespace rotfang
