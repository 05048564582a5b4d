#pragma once

namespace rotfang {

class TypeRegistry;

/// Files the authored catalogues, worlds and roll tables under their names.
void RegisterCatalogueTypes(TypeRegistry& types);

}  // namespace rotfang
