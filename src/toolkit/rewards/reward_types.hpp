#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the flying-reward effect's components and assets under their authored names.
void RegisterRewardTypes(TypeRegistry& types);

}  // namespace rotfang
