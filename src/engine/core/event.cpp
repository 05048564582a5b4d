/*
 * Turns a listener's exception into a log entry, for the guarded raise of an event.
 */
#include "engine/core/event.hpp"

#include <filesystem>

namespace rotfang::detail {

std::string ExceptionText(const std::exception_ptr& error) {
    try {
        // Rethrowing is the way to look inside an exception_ptr, which must not be null here.
        // Catching by reference lets typeid give the thrown type, not the base.
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return fmt::format("{}: {}", ReadableTypeName(typeid(exception)), exception.what());
    } catch (...) {
        return "an exception of unknown type";
    }
}

void LogListenerFailure(const std::string& target, const std::source_location& where, const std::exception_ptr& error) {
    // The location is the one stored when the listener was added, not where it threw.
    const std::string method = fmt::format("{} ({}:{})", where.function_name(),
                                           std::filesystem::path(where.file_name()).filename().string(), where.line());
    Log::Error("SafeInvokeLogic encountered an exception at '{}.{}:\n\n{}", target, method, ExceptionText(error));
}

}  // namespace rotfang::detail
