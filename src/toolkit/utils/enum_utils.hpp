#pragma once

#include "engine/core/enum_names.hpp"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace rotfang {

class EnumUtils {
public:
    /// Calls the action with every named value of E in ascending order, but those in `except`.
    template <typename E>
        requires std::is_enum_v<E>
    static void ForEachType(const std::function<void(E)>& forEachAction, std::initializer_list<E> except = {}) {
        if (!forEachAction) {
            return;
        }
        for (const E value : EnumValues<E>()) {
            if (std::ranges::find(except, value) == except.end()) {
                forEachAction(value);
            }
        }
    }
};

class ArgumentValidator {
public:
    /// The pointer, or an exception naming the parameter when it is null.
    template <typename T>
    static T* AssertNotNull(T* value, std::string_view parameterName) {
        if (value == nullptr) {
            ThrowNull(parameterName);
        }
        return value;
    }

private:
    [[noreturn]] static void ThrowNull(std::string_view parameterName);
};

}  // namespace rotfang
