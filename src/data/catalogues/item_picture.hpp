#pragma once

#include <string>

namespace rotfang {

class BasePlayerProgressionMetadata;

/// The picture of a weapon or survivor on a card: its own model, drawn once by the engine and named after
/// the item (a gun side on, a person facing the camera), or a kit icon that stands for its kind where no
/// picture can be drawn (no renderer, or no model).
std::string ItemPicture(const BasePlayerProgressionMetadata& item);

}  // namespace rotfang
