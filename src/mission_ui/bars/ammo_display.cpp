/*
 * Tints one image by whether its shot is still in the clip, and remembers that state even when
 * there is no image to tint.
 */
#include "mission_ui/bars/ammo_display.hpp"

#include "engine/ui/graphic.hpp"

namespace rotfang {

void AmmoDisplay::Describe(Fields<AmmoDisplay>& fields) {
    fields.Required("image", &AmmoDisplay::_image);
    fields.Add("fullColor", &AmmoDisplay::_fullColor);
    fields.Add("emptyColor", &AmmoDisplay::_emptyColor);
}

void AmmoDisplay::UpdateColor(bool isFull) {
    _isFull = isFull;
    if (Image* image = _image.Get()) {
        image->SetColor(isFull ? _fullColor : _emptyColor);
    }
}

}  // namespace rotfang
