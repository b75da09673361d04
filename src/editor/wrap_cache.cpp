/*
 * Stores each line's rows under one shared key, so a key change drops every line unless
 * follow_edit can account for it as a single edit.
 */
#include "editor/wrap_cache.h"

namespace tovrin::editor {

void WrapCache::use_key(const WrapKey& key) {
    if (key_ != key) {
        lines_.clear();
        key_ = key;
    }
}

std::optional<std::vector<RowRange>> WrapCache::follow_edit(const WrapKey& key, std::uint64_t from,
                                                            LineIndex line, bool within_line) {
    // Only the revision may differ from the held key; a wrap width changed along with the edit
    // fails the comparison and empties the cache.
    WrapKey before = key;
    before.revision = from;
    if (key_ != before) {
        use_key(key);
        return std::nullopt;
    }
    key_ = key;
    std::optional<std::vector<RowRange>> old_rows;
    if (within_line) {
        if (const auto found = lines_.find(line.value); found != lines_.end()) {
            old_rows = std::move(found->second);
            lines_.erase(found);
        }
    } else {
        // Added or removed breaks renumber the lines that follow, so entries from the edited line
        // on no longer match their numbers.
        std::erase_if(lines_, [&](const auto& entry) { return entry.first >= line.value; });
    }
    return old_rows;
}

void WrapCache::clear() {
    lines_.clear();
    key_.reset();
}

const std::vector<RowRange>* WrapCache::find(LineIndex line) const {
    const auto found = lines_.find(line.value);
    return found == lines_.end() ? nullptr : &found->second;
}

const std::vector<RowRange>& WrapCache::insert(LineIndex line, std::vector<RowRange> rows) {
    // Emptying comes before the insertion so that the returned reference stays valid; rows handed
    // out earlier do not survive it.
    if (lines_.size() > max_lines) {
        lines_.clear();
    }
    return lines_.insert_or_assign(line.value, std::move(rows)).first->second;
}

} // namespace tovrin::editor
