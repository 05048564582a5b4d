/*
 * Names the disc's three numbers as fields; their defaults stand in the header.
 */
#include "engine/render/blob_shadow.hpp"

namespace rotfang {

void BlobShadow::Describe(Fields<BlobShadow>& fields) {
    fields.Add("radius", &BlobShadow::_radius);
    fields.Add("opacity", &BlobShadow::_opacity);
    fields.Add("height", &BlobShadow::_height);
}

}  // namespace rotfang
