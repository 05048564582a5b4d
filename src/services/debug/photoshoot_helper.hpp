#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/render_target.hpp"
#include "toolkit/core/quill_behaviour.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rotfang {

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
