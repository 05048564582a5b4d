#pragma once

namespace rotfang {

class TypeRegistry;

/// Files every authored type of the enemies under its name: the unit, its tree tasks, its attack actions
/// and the decorative zombies, with the room's live-enemy registry they join.
void RegisterEnemyTypes(TypeRegistry& types);

}  // namespace rotfang
