/*
 * Keeps the on/off state and data folder of the developers' tools, and gathers the figures for
 * their panel. A log sink and a per-frame hook fill two bounded queues in the panel system, and
 * the view component finds that system through the application and copies its text to a label.
 * Until Enable has run, the tools read as off and the folder as empty.
 */
#include "services/debug/debug_tools.hpp"

#include "engine/core/run_long.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_system.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace rotfang {

namespace {

struct DebugState {
    bool enabled = false;
    std::filesystem::path dataFolder;
};

DebugState& State() {
    return RunLong<DebugState>();
}

}  // namespace

void DebugTools::Enable(Application& application, bool enabled, std::filesystem::path dataFolder) {
    State().enabled = enabled;
    State().dataFolder = std::move(dataFolder);
    if (!enabled) {
        return;
    }
    application.AddSystem<DebugPanel>();
}

void DebugPanelView::Describe(Fields<DebugPanelView>&) {}

void DebugPanelView::Update() {
    const double now = GameTime().UnscaledTime();
    if (now < _nextRefresh) {
        return;
    }
    // The next refresh counts from now rather than from the last due time, so a long frame causes
    // one late refresh and no burst to catch up.
    _nextRefresh = now + Refresh;
    const DebugPanel* panel = Application::Current().FindSystem<DebugPanel>();
    Label* label = GetSceneObject().GetComponentInChildren<Label>();
    if (panel != nullptr && label != nullptr) {
        label->SetText(panel->Text());
    }
}

bool DebugTools::Enabled() {
    return State().enabled;
}

const std::filesystem::path& DebugTools::DataFolder() {
    return State().dataFolder;
}

DebugPanel::DebugPanel() {
    // The callback holds a bare `this`, so the destructor has to remove the sink before the queues
    // go.
    _sink = Log::AddSink([this](const LogEntry& entry) {
        _lines.push_back(fmt::format("{} {}", Log::LevelName(entry.level), entry.text));
        // Each entry adds one line, so dropping one is enough to stay within the limit.
        if (_lines.size() > MaxLines) {
            _lines.pop_front();
        }
    });
}

DebugPanel::~DebugPanel() {
    Log::RemoveSink(_sink);
}

void DebugPanel::AfterUpdate() {
    // The screen is made once the first scene is up, and stays above every scene after it.
    if (!_screenMade && Application::Current().FindSystem<UiSystem>() != nullptr && Scenes().ActiveScene()) {
        _screenMade = true;
        Scenes().DontDestroyOnLoad(ContentSystem::Current().Instantiate(DebugPanelView::ScreenPath));
    }
    _frames.push_back(GameTime().UnscaledDeltaTime() * 1000.0f);
    if (_frames.size() > FrameWindow) {
        _frames.pop_front();
    }
}

float DebugPanel::AverageFrameMilliseconds() const {
    if (_frames.empty()) {
        return 0;
    }
    // The float start value matters: an integer 0 would cut each partial sum to a whole number.
    // Frames of 10, 20 and 30 ms give 20.
    return std::accumulate(_frames.begin(), _frames.end(), 0.0f) / static_cast<float>(_frames.size());
}

float DebugPanel::WorstFrameMilliseconds() const {
    // With no frames, max_element returns the end iterator, which must not be dereferenced.
    return _frames.empty() ? 0 : *std::ranges::max_element(_frames);
}

std::string DebugPanel::Text() const {
    std::string text =
        fmt::format("frame {:.1f} ms, worst {:.1f} ms\n", AverageFrameMilliseconds(), WorstFrameMilliseconds());
    if (const Renderer* renderer = Renderer::Current()) {
        const RenderStats& drawn = renderer->LastStats();
        text += fmt::format("{} draws, {} vertices\n", drawn.drawCalls, drawn.vertices);
    }
    for (const std::string& line : _lines) {
        text += line + "\n";
    }
    return text;
}

}  // namespace rotfang
