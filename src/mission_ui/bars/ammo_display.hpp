#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class Image;

/// One shot of the clip on the player's bar: lit while the shot is in the clip, grey once spent.
///
///     AmmoDisplay: {image: Pip, fullColor: "#FFE94A", emptyColor: "#6B6790"}
class AmmoDisplay : public Component {
public:
    static void Describe(Fields<AmmoDisplay>& fields);

    void UpdateColor(bool isFull);
    bool IsFull() const { return _isFull; }

private:
    Ref<Image> _image;
    Color _fullColor{1, 0.914f, 0.29f, 1};
    Color _emptyColor{0.5f, 0.5f, 0.5f, 1};
    bool _isFull = true;
};

}  // namespace rotfang
