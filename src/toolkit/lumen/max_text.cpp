#include "toolkit/lumen/max_text.hpp"

namespace rotfang {

void MAX_TEXT::Describe(Fields<MAX_TEXT>& fields) {
    fields.Inherit<Label>();
    fields.Add("Skew", &MAX_TEXT::Skew);
    fields.Add("Scale", &MAX_TEXT::Scale);
}

void MAX_TEXT::Build(const GraphicContext& context) {
    // Read at each build, so a change of either field shows in the next frame.
    SetVertexWarp([skew = Skew, scale = Scale](Vec2 corner) { return Moved(corner, skew, scale); });
    Label::Build(context);
}

}  // namespace rotfang
