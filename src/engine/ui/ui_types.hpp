#pragma once

namespace rotfang {

class TypeRegistry;

/// Files every interface component under its authored name.
void RegisterUiTypes(TypeRegistry& types);

}  // namespace rotfang
