#pragma once
// The system's spell checker for the user's language: enchant with the installed dictionaries
// on Linux, the Windows spell checking service on Windows. One caller at a time; the calls
// may come from any thread.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::platform {

inline constexpr std::size_t max_spelling_suggestions = 5;

class SpellChecker {
public:
    virtual ~SpellChecker() = default;

    // Words are UTF-8, one word each.
    virtual bool is_correct(std::string_view word) = 0;
    // Up to max_spelling_suggestions replacements, the likeliest first.
    virtual std::vector<std::string> suggestions(std::string_view word) = 0;
    // Into the user's own dictionary, kept for later runs.
    virtual void add_to_dictionary(std::string_view word) = 0;
    // Taken as correct until the program ends.
    virtual void ignore(std::string_view word) = 0;
};

// The checker for the user's language, else for US English; nothing when the system has no
// checker or no dictionary for either.
std::unique_ptr<SpellChecker> open_system_spell_checker();

// The language of a locale value such as "en_US.UTF-8" or "de_DE@euro": "en_US", "de_DE";
// nothing for "C", "POSIX" or an empty value.
std::optional<std::string> language_of_locale(std::string_view locale);

} // namespace tovrin::platform
