/*
 * Cuts a locale value at its first dot or at sign before judging it, so "C.UTF-8" becomes "C" and
 * yields nothing.
 */
#include "platform/spell_checker.h"

namespace tovrin::platform {

std::optional<std::string> language_of_locale(std::string_view locale) {
    const std::size_t end = locale.find_first_of(".@");
    const std::string_view language = locale.substr(0, end);
    if (language.empty() || language == "C" || language == "POSIX") {
        return std::nullopt;
    }
    return std::string(language);
}

} // namespace tovrin::platform
