/*
 * Keeps broken rows per line under a single key. A key change empties everything, unless
 * follow_edit can show that one edit explains it and keeps the rows that edit left alone.
 */
#include "editor/wrap_cache.h"

namespace tovrin::editor {

void WrapCache::use_key(const WrapKey& key) {
    if (key_ != key) {
        lines_.clear();
        key_ = key;
    }
}

LineRows* WrapCache::follow_edit(const WrapKey& key, std::uint64_t from, text::LineIndex line,
                                 bool within_line) {
    WrapKey before = key;
    before.revision = from;
    if (key_ != before) {
        use_key(key);
        return nullptr;
    }
    key_ = key;
    if (!within_line) {
        std::erase_if(lines_, [&](const auto& entry) { return entry.first >= line.value; });
        return nullptr;
    }
    LineRows* held = find(line);
    if (held != nullptr) {
        // The caller may change this line's rows, so incomplete_line has to scan again.
        maybe_incomplete_ = true;
    }
    return held;
}

void WrapCache::clear() {
    lines_.clear();
    key_.reset();
}

LineRows* WrapCache::find(text::LineIndex line) {
    const auto found = lines_.find(line.value);
    return found == lines_.end() ? nullptr : &found->second;
}

LineRows& WrapCache::line(text::LineIndex line) {
    if (LineRows* held = find(line)) {
        return *held;
    }
    if (lines_.size() > max_lines) {
        // This invalidates every LineRows pointer or reference handed out earlier.
        lines_.clear();
    }
    maybe_incomplete_ = true;
    return lines_[line.value];
}

std::optional<text::LineIndex> WrapCache::incomplete_line() {
    if (maybe_incomplete_) {
        for (const auto& [line, rows] : lines_) {
            if (!rows.complete()) {
                return text::LineIndex(line);
            }
        }
        // A full pass found nothing, so later calls skip the scan until a line is added or
        // followed.
        maybe_incomplete_ = false;
    }
    return std::nullopt;
}

} // namespace tovrin::editor
