#pragma once

#include "engine/core/log.hpp"
#include "engine/render/render_target.hpp"
#include "engine/scene/application.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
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

class Camera;

/// Takes a picture of what a camera sees on its clear background, cropped, into a subfolder of the data
/// folder when Space goes down.
class PhotoshootHelper final : public QuillBehaviour {
public:
    static void Describe(Fields<PhotoshootHelper>& fields);

    /// The camera and the objects, when they are not authored.
    void Use(Camera& camera, SceneObject& objectContainer);

    void Update() override;
    /// Calls `callback` on each object directly below the container.
    void EnumerateOnChildren(const std::function<void(SceneObject&)>& callback);
    void Shoot();
    void SaveScreenshotToFile(const std::string& name);
    /// The camera's picture cropped to what it drew; none, with the reason logged, when it drew nothing.
    std::optional<Picture> Screenshot();

    /// The full folder of the last shot.
    std::filesystem::path Path;

private:
    Ref<SceneObject> _objectContainer;
    Ref<Camera> _camera;
    std::string _path = "Shots";
    int _minAlpha = 100;
};

/// Pictures of objects on a clear background, cropped to what they cover, for store pictures.
class Photoshoot {
public:
    /// The name each shot is saved under.
    static constexpr std::string_view ShotName = "snap";

    /// The folder inside the data folder for the shots: `subfolder` must be one plain name, never the
    /// data folder itself nor a way out of it. None, with an error logged, for any other.
    static std::optional<std::filesystem::path> ShotFolder(const std::filesystem::path& dataFolder,
                                                           const std::string& subfolder);
    /// Crops a picture to the pixels whose alpha is above `minAlpha`, the last row and column included;
    /// none when no pixel is.
    static std::optional<Picture> CropToVisible(const Picture& picture, std::uint8_t minAlpha);
    /// Replaces the last shot in the folder with this one; deletes nothing but its own picture. False when
    /// it could not be saved.
    static bool Save(const std::filesystem::path& folder, const Picture& shot, const std::string& name);
};

}  // namespace rotfang
