#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the ready-made pooled components under their authored names.
void RegisterPoolTypes(TypeRegistry& types);

}  // namespace rotfang
