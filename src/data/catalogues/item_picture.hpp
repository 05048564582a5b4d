#pragma once

#include <string>

namespace rotfang {

class BasePlayerProgressionMetadata;
class SceneObject;

/// The picture of a weapon or survivor on a card: its own model, drawn once by the engine and named after
/// the item (a gun side on, a person facing the camera), or a kit icon that stands for its kind where no
/// picture can be drawn (no renderer, or no model).
std::string ItemPicture(const BasePlayerProgressionMetadata& item);

/// Turns a copy of a gun's model into its card version: the same parts cut finer (round parts with more
/// sides, hard boxes bevelled), drawn chunkier across the barrel and with the muzzle raised a little. The
/// gun in the hand keeps its own, lighter parts.
void DressGunForCard(SceneObject& model);

}  // namespace rotfang
