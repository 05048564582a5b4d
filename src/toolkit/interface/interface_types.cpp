/*
 * Enters the interface components in the type registry under fixed names, then the text effect,
 * and passes the same registry on for the reward types. The names are the keys by which the
 * registry's users find these types.
 */
#include "toolkit/interface/interface_types.hpp"

#include "engine/scene/component_types.hpp"
#include "toolkit/interface/brute_force_text_parser.hpp"
#include "toolkit/interface/canvas_follow_world_object.hpp"
#include "toolkit/interface/clickable_scroll_rect_item.hpp"
#include "toolkit/interface/nine_sliced_fill.hpp"
#include "toolkit/interface/text_adapter.hpp"
#include "toolkit/interface/text_particle.hpp"
#include "toolkit/rewards/reward_types.hpp"

namespace rotfang {

void RegisterInterfaceTypes(TypeRegistry& types) {
    RegisterComponent<CanvasFollowWorldObject>(types, "CanvasFollowWorldObject");
    RegisterComponent<TextAdapter>(types, "TextAdapter");
    RegisterComponent<TextParticle>(types, "TextParticle");
    RegisterComponent<TextParticleSystem>(types, "TextParticleSystem");
    RegisterComponent<NineSlicedFill>(types, "NineSlicedFill");
    RegisterComponent<ClickableScrollRectItem>(types, "ClickableScrollRectItem");
    RegisterComponent<BruteForceTextParser>(types, "BruteForceTextParser");
    // Filed under ParsedEffect because Parse lists the names under that base to create its
    // effects; a new effect needs a line like this to take part.
    types.Register<BruteForceTextParser::ShakeEffect, BruteForceTextParser::ParsedEffect>("ShakeEffect");
    RegisterRewardTypes(types);
}

}  // namespace rotfang
