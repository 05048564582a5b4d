#include "services/debug/debug_tools.hpp"

#include "engine/core/run_long.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/camera.hpp"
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

void PhotoshootHelper::Describe(Fields<PhotoshootHelper>& fields) {
    fields.Add("objectContainer", &PhotoshootHelper::_objectContainer);
    fields.Add("camera", &PhotoshootHelper::_camera);
    fields.Add("path", &PhotoshootHelper::_path);
    fields.Bounded("minAlpha", &PhotoshootHelper::_minAlpha, 0, 255);
}

void PhotoshootHelper::Use(Camera& camera, SceneObject& objectContainer) {
    _camera = camera;
    _objectContainer = objectContainer;
}

void PhotoshootHelper::EnumerateOnChildren(const std::function<void(SceneObject&)>& callback) {
    if (SceneObject* container = _objectContainer.Get()) {
        for (const auto& child : container->Children()) {
            callback(*child);
        }
    }
}

void PhotoshootHelper::Update() {
    const Input* input = Application::Current().FindSystem<Input>();
    if (input != nullptr && input->KeyDown(Key::Space)) {
        Shoot();
    }
}

void PhotoshootHelper::Shoot() {
    const std::optional<std::filesystem::path> folder = Photoshoot::ShotFolder(DebugTools::DataFolder(), _path);
    if (!folder) {
        return;
    }
    Path = *folder;
    SaveScreenshotToFile(std::string(Photoshoot::ShotName));
}

void PhotoshootHelper::SaveScreenshotToFile(const std::string& name) {
    const std::optional<Picture> picture = Screenshot();
    if (picture) {
        Photoshoot::Save(Path, *picture, name);
    }
}

std::optional<Picture> PhotoshootHelper::Screenshot() {
    Camera* camera = _camera.Get();
    Renderer* renderer = Renderer::Current();
    std::shared_ptr<RenderTarget> previous;
    try {
        if (camera == nullptr || renderer == nullptr) {
            throw std::runtime_error("no camera to render with");
        }
        previous = camera->TargetTexture();
        auto target = std::make_shared<RenderTarget>(renderer->MainTarget().Size());
        camera->SetTargetTexture(target);
        renderer->Render(*camera);
        const Picture picture = target->Read();
        camera->SetTargetTexture(previous);
        std::optional<Picture> cropped = Photoshoot::CropToVisible(picture, static_cast<std::uint8_t>(_minAlpha));
        if (!cropped) {
            throw std::runtime_error("nothing was drawn above the alpha threshold");
        }
        return cropped;
    } catch (const std::exception& error) {
        if (camera != nullptr) {
            camera->SetTargetTexture(previous);
        }
        std::string shown = "nothing";
        std::function<bool(const SceneObject&)> findActive = [&](const SceneObject& object) {
            for (const auto& child : object.Children()) {
                if (child->ActiveInHierarchy()) {
                    shown = child->Name();
                    return true;
                }
                if (findActive(*child)) {
                    return true;
                }
            }
            return false;
        };
        if (const SceneObject* container = _objectContainer.Get()) {
            findActive(*container);
        }
        Log::Warning("Failed to render {}", shown);
        Log::Error("{}", error.what());
        return std::nullopt;
    }
}

DebugPanel::DebugPanel() {
    _sink = Log::AddSink([this](const LogEntry& entry) {
        _lines.push_back(fmt::format("{} {}", Log::LevelName(entry.level), entry.text));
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
    return std::accumulate(_frames.begin(), _frames.end(), 0.0f) / static_cast<float>(_frames.size());
}

float DebugPanel::WorstFrameMilliseconds() const {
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

std::optional<std::filesystem::path> Photoshoot::ShotFolder(const std::filesystem::path& dataFolder,
                                                            const std::string& subfolder) {
    const std::filesystem::path name(subfolder);
    const bool plain = !subfolder.empty() && name.is_relative() && name.has_filename() &&
                       std::distance(name.begin(), name.end()) == 1 && subfolder != "." && subfolder != "..";
    if (!plain) {
        Log::Error("The picture folder '{}' must be one plain name inside the data folder", subfolder);
        return std::nullopt;
    }
    return dataFolder / name;
}

std::optional<Picture> Photoshoot::CropToVisible(const Picture& picture, std::uint8_t minAlpha) {
    int x0 = picture.size.x;
    int y0 = picture.size.y;
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < picture.size.y; ++y) {
        for (int x = 0; x < picture.size.x; ++x) {
            const std::uint8_t alpha = picture.rgba[static_cast<size_t>(y * picture.size.x + x) * 4 + 3];
            if (alpha > minAlpha) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return std::nullopt;
    }
    Picture cropped;
    cropped.size = {x1 - x0 + 1, y1 - y0 + 1};
    cropped.rgba.reserve(static_cast<size_t>(cropped.size.x) * static_cast<size_t>(cropped.size.y) * 4);
    for (int y = y0; y <= y1; ++y) {
        const auto row = picture.rgba.begin() + static_cast<std::ptrdiff_t>(y * picture.size.x + x0) * 4;
        cropped.rgba.insert(cropped.rgba.end(), row, row + static_cast<std::ptrdiff_t>(cropped.size.x) * 4);
    }
    return cropped;
}

bool Photoshoot::Save(const std::filesystem::path& folder, const Picture& shot, const std::string& name) {
    std::string fileName = name;
    std::erase(fileName, ' ');
    const std::filesystem::path path = folder / (fileName + ".png");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::remove(path, error);
    if (!shot.SavePng(path)) {
        return false;
    }
    Log::Info("Saved to {}", folder.string());
    return true;
}

}  // namespace rotfang
