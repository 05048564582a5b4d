/*
 * Collects one frame's quads into a single vertex list and cuts them into runs that share texture,
 * clip and space. The setters only mark the state as changed; the next quad opens the command, so
 * a state that no quad uses leaves no command behind.
 */
#include "engine/ui/draw_list.hpp"

namespace rotfang {

void UiDrawList::Clear() {
    _vertices.clear();
    _commands.clear();
    _clip.reset();
    _space = UiSpace::Screen;
    _canvasToWorld = Mat4(1);
    _stateChanged = true;
}

void UiDrawList::SetClip(std::optional<Rect> clip) {
    if (clip != _clip) {
        _clip = clip;
        _stateChanged = true;
    }
}

void UiDrawList::SetSpace(UiSpace space, const Mat4& canvasToWorld) {
    if (space != _space || canvasToWorld != _canvasToWorld) {
        _space = space;
        _canvasToWorld = canvasToWorld;
        _stateChanged = true;
    }
}

void UiDrawList::Quad(TextureId texture, const UiVertex (&corners)[4]) {
    if (_stateChanged || _commands.empty() || _commands.back().texture != texture) {
        UiDrawCommand command;
        command.texture = texture;
        command.space = _space;
        command.canvasToWorld = _canvasToWorld;
        command.clipped = _clip.has_value();
        command.clip = _clip.value_or(Rect{});
        // Counted before the corners are appended below, so it is the index of this quad itself.
        command.firstQuad = static_cast<std::uint32_t>(_vertices.size() / 4);
        _commands.push_back(command);
        _stateChanged = false;
    }
    _vertices.insert(_vertices.end(), std::begin(corners), std::end(corners));
    _commands.back().quadCount++;
}

}  // namespace rotfang
