/*
 * Renders a camera into a temporary target, crops the result to its visible pixels and saves it as
 * a PNG. A key press runs the whole chain: the folder name is checked, the picture is rendered and
 * cropped, and the old file is replaced. Failures are logged and end the chain without an
 * exception reaching the caller. The helper holds the scene references, while the static functions
 * work only on the paths and pixels they are given.
 */
#include "services/debug/photoshoot_helper.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "services/debug/debug_tools.hpp"

#include <algorithm>
#include <stdexcept>

namespace rotfang {

void PhotoshootHelper::Describe(Fields<PhotoshootHelper>& fields) {
    fields.Add("objectContainer", &PhotoshootHelper::_objectContainer);
    fields.Add("camera", &PhotoshootHelper::_camera);
    fields.Add("path", &PhotoshootHelper::_path);
    // The range is that of one alpha byte, to which Screenshot narrows the value; 300 would wrap
    // to 44.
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
    // The folder is checked before anything is rendered, and a refused name leaves Path as the
    // last accepted shot set it.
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
        // The camera gets its earlier target back before the crop, so later frames don't go on
        // drawing into the temporary one.
        camera->SetTargetTexture(previous);
        std::optional<Picture> cropped = Photoshoot::CropToVisible(picture, static_cast<std::uint8_t>(_minAlpha));
        if (!cropped) {
            // Thrown rather than returned so that an empty picture takes the same logging path as
            // a failed render.
            throw std::runtime_error("nothing was drawn above the alpha threshold");
        }
        return cropped;
    } catch (const std::exception& error) {
        if (camera != nullptr) {
            camera->SetTargetTexture(previous);
        }
        std::string shown = "nothing";
        // Finds an active object to name in the warning, looking at a child before what is below
        // it. It is a std::function because the lambda has to call itself.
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

std::optional<std::filesystem::path> Photoshoot::ShotFolder(const std::filesystem::path& dataFolder,
                                                            const std::string& subfolder) {
    const std::filesystem::path name(subfolder);
    // Counting path parts turns away "a/b", which has two. "." and ".." are single parts and pass
    // that count, so they are ruled out by name.
    const bool plain = !subfolder.empty() && name.is_relative() && name.has_filename() &&
                       std::distance(name.begin(), name.end()) == 1 && subfolder != "." && subfolder != "..";
    if (!plain) {
        Log::Error("The picture folder '{}' must be one plain name inside the data folder", subfolder);
        return std::nullopt;
    }
    return dataFolder / name;
}

std::optional<Picture> Photoshoot::CropToVisible(const Picture& picture, std::uint8_t minAlpha) {
    // The box starts inside out, so the first visible pixel sets all four edges. x1 is still -1 at
    // the end only when no pixel passed.
    int x0 = picture.size.x;
    int y0 = picture.size.y;
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < picture.size.y; ++y) {
        for (int x = 0; x < picture.size.x; ++x) {
            // Four bytes a pixel, rows without padding, alpha last: in a picture 10 wide, pixel
            // (2, 1) is number 12 and its alpha is byte 51.
            const std::uint8_t alpha = picture.rgba[static_cast<size_t>(y * picture.size.x + x) * 4 + 3];
            // The comparison is strict, so with a threshold of 100 an alpha of 100 is left out and
            // 101 is kept.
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
    // Both edges are inclusive, hence the + 1: columns 3 to 7 make a width of 5.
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
    // With an error code, file system failures in the next two calls don't throw. Having no old
    // picture to remove is normal, and the result depends on SavePng alone.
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
