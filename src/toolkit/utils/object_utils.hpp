#pragma once

#include <functional>
#include <string>

namespace rotfang {

class SceneObject;

class Utils {
public:
    /// Sets the object's own active flag, unless it is missing, destroyed or already so.
    static void SafeSetActive(SceneObject* object, bool setActive);
    /// Calls the action when there is one, unguarded.
    static void SafeInvoke(const std::function<void()>& action);
};

class Profile {
public:
    /// Runs the action and logs "Elapsed {0}ms" with the whole milliseconds it took.
    static void MeasureExecutionTime(const std::function<void()>& toMeasure);
};

/// The identifier for advertising of this install, cached once fetched. The device gives it through a
/// source; on the desktop the source is a random identifier made once per install.
class QuillAdIdentifierUtil {
public:
    /// Returns the identifier, or throws when the device has none to give.
    using Source = std::function<std::string()>;

    static void SetSource(Source source);
    /// The cached identifier, fetched first when empty (an empty result is fetched again next time).
    static std::string GetAdvertisingIdentifier();
    /// Asks the device; a failure logs "Unable to fetch advertising ID {0}" and gives the empty text.
    static std::string GetAndroidAdvertisingId();
};

}  // namespace rotfang
