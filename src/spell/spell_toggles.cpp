/*
 * Answers whether a tab is spell checked: a choice stored for its document id wins, otherwise the
 * setting and the file's extension decide anew at each call.
 */
#include "spell/spell_toggles.h"

#include "platform/platform.h"
#include "text/unicode.h"

namespace tovrin::spell {

bool checked_by_default(const std::filesystem::path& file, bool setting) {
    if (!setting) {
        return false;
    }
    if (file.empty()) {
        return true;
    }
    return text::unicode::to_lower(platform::path_to_text(file.extension())) == ".txt";
}

bool SpellToggles::checked(std::uint64_t doc_id, const std::filesystem::path& file,
                           bool setting) const {
    if (const auto found = chosen_.find(doc_id); found != chosen_.end()) {
        return found->second;
    }
    return checked_by_default(file, setting);
}

void SpellToggles::toggle(std::uint64_t doc_id, const std::filesystem::path& file, bool setting) {
    // checked() runs before chosen_[doc_id] inserts its entry, so the first toggle flips the
    // default.
    chosen_[doc_id] = !checked(doc_id, file, setting);
}

} // namespace tovrin::spell
