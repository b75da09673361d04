#include "doc/document.h"

#include "encoding/line_endings.h"
#include "text/utf8.h"

#include <algorithm>
#include <atomic>
#include <ranges>

namespace tovrin::doc {
namespace {

// The one process-wide counter: documents are built on worker threads too.
std::uint64_t next_doc_id() {
    static std::atomic<std::uint64_t> counter{1};
    return counter.fetch_add(1, std::memory_order_relaxed);
}

// Where a position worked out against `given`, inserted at `start`, lands once each CR LF pair
// of `given` has become one LF: it moves back by the pairs that lie wholly before it.
text::CharIndex after_joining_pairs(text::CharIndex pos, text::CharIndex start,
                                    std::string_view given) {
    if (pos <= start) {
        return pos;
    }
    const std::string_view before_pos =
        given.substr(0, utf8::byte_offset(given, text::CharIndex() + (pos - start)).value);
    std::int64_t pairs = 0;
    for (std::size_t at = before_pos.find("\r\n"); at != std::string_view::npos;
         at = before_pos.find("\r\n", at + 2)) {
        ++pairs;
    }
    return pos - text::CharDelta(pairs);
}

bool within_merge_window(Instant last, Instant now) {
    if (now <= last) {
        return true;
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - last) <
           Document::merge_window;
}

} // namespace

Document::Document(std::uint32_t untitled_no)
    : untitled_no(untitled_no), doc_id_(next_doc_id()), clock_(&std::chrono::steady_clock::now) {}

Document::Document(std::uint32_t untitled_no, std::string text) : Document(untitled_no) {
    text_ = text::TextBuffer(std::move(text));
}

void Document::set_selection(Selection selection, ExtraRanges extra) {
    select(selection, std::move(extra));
    ++revision_;
}

void Document::select(Selection primary, ExtraRanges extra) {
    anchor = primary.anchor;
    head = primary.head;
    extra_ranges = std::move(extra);
}

void Document::change_text(text::CharIndex start, text::CharIndex end, std::string_view inserted) {
    const text::LineDelta removed_lines = text_.line_of(end) - text_.line_of(start);
    text_.remove(start, end);
    text_.insert(start, inserted);
    const text::CharDelta inserted_chars = utf8::count_chars(inserted);
    // The set_selection that ends every change moves the revision on by one.
    last_change_ =
        TextChange{.pos = start,
                   .removed = end - start,
                   .inserted = inserted_chars,
                   .removed_lines = removed_lines,
                   .inserted_lines = text_.line_of(start + inserted_chars) - text_.line_of(start),
                   .revision = revision_ + 1};
}

void Document::replace(text::CharIndex start, text::CharIndex end, std::string_view text,
                       EditKind kind, std::optional<Selection> selection_after) {
    const text::CharIndex size = text_.char_count();
    start = std::min(start, size);
    end = end < start ? start : std::min(end, size);
    if (start == end && text.empty()) {
        return;
    }
    std::string inserted(text);
    const bool joined_pairs = encoding::normalise_line_endings(inserted).crlf > 0;
    std::string removed = text_.slice(start, end);
    const Selection before{anchor, head};
    ExtraRanges extra_before = std::move(extra_ranges);
    change_text(start, end, inserted);
    Selection after;
    if (selection_after) {
        const auto place = [&](text::CharIndex pos) {
            return std::min(joined_pairs ? after_joining_pairs(pos, start, text) : pos,
                            text_.char_count());
        };
        after = {place(selection_after->anchor), place(selection_after->head)};
    } else {
        const text::CharIndex caret = start + utf8::count_chars(inserted);
        after = {caret, caret};
    }
    set_selection(after);
    record(EditRecord{.pos = start,
                      .removed = std::move(removed),
                      .inserted = std::move(inserted),
                      .before = before,
                      .after = after,
                      .extra_before = std::move(extra_before),
                      .extra_after = {},
                      .time = {},
                      .id = 0,
                      .kind = kind},
           end);
}

void Document::replace_ranges(text::CharIndex start, text::CharIndex end, std::string_view text,
                              Selection after, ExtraRanges extra_after) {
    std::string removed = text_.slice(start, end);
    const Selection before{anchor, head};
    ExtraRanges extra_before = std::move(extra_ranges);
    change_text(start, end, text);
    set_selection(after, extra_after);
    record(EditRecord{.pos = start,
                      .removed = std::move(removed),
                      .inserted = std::string(text),
                      .before = before,
                      .after = after,
                      .extra_before = std::move(extra_before),
                      .extra_after = std::move(extra_after),
                      .time = {},
                      .id = 0,
                      .kind = EditKind::Other},
           end);
}

void Document::record(EditRecord entry, text::CharIndex end) {
    entry.time = clock_();
    if (merge_into_last(entry.pos, end, entry.removed, entry.inserted, entry.kind, entry.time)) {
        EditRecord& last = undo_stack_.back();
        last.after = entry.after;
        last.extra_after = std::move(entry.extra_after);
        last.time = entry.time;
        last.id = ++next_edit_id_;
    } else {
        entry.id = ++next_edit_id_;
        push_entry(std::move(entry));
    }
    redo_stack_.clear();
}

void Document::push_entry(EditRecord entry) {
    if (undo_stack_.size() >= max_undo_entries) {
        // Without a saved id the saved state lies before the oldest entry, where an empty undo
        // stack would lead back once that entry is gone. (The id of a dropped entry is out of
        // reach by itself.)
        if (!saved_id_) {
            saved_id_ = unreachable_saved_id;
        }
        undo_stack_.pop_front();
    }
    undo_stack_.push_back(std::move(entry));
}

bool Document::merge_into_last(text::CharIndex start, text::CharIndex end,
                               const std::string& removed, std::string_view inserted, EditKind kind,
                               Instant now) {
    if (undo_stack_.empty()) {
        return false;
    }
    EditRecord& last = undo_stack_.back();
    if (!within_merge_window(last.time, now) || last.kind != kind) {
        return false;
    }
    switch (kind) {
    case EditKind::Typing: {
        // A space after a word starts a new entry, which then takes in the next word.
        const bool space_after_word =
            inserted.starts_with(' ') && (last.inserted.empty() || !last.inserted.ends_with(' '));
        if (!removed.empty() || inserted.find('\n') != std::string_view::npos || space_after_word ||
            last.pos + utf8::count_chars(last.inserted) != start) {
            return false;
        }
        last.inserted += inserted;
        return true;
    }
    case EditKind::Deleting:
        if (!inserted.empty() || !last.inserted.empty()) {
            return false;
        }
        if (end == last.pos) {
            last.removed.insert(0, removed);
            last.pos = start;
            return true;
        }
        if (start == last.pos) {
            last.removed += removed;
            return true;
        }
        return false;
    case EditKind::Other:
        return false;
    }
    return false;
}

void Document::undo() {
    if (undo_stack_.empty()) {
        return;
    }
    EditRecord entry = std::move(undo_stack_.back());
    undo_stack_.pop_back();
    change_text(entry.pos, entry.pos + utf8::count_chars(entry.inserted), entry.removed);
    set_selection(entry.before, entry.extra_before);
    redo_stack_.push_back(std::move(entry));
}

void Document::redo() {
    if (redo_stack_.empty()) {
        return;
    }
    EditRecord entry = std::move(redo_stack_.back());
    redo_stack_.pop_back();
    change_text(entry.pos, entry.pos + utf8::count_chars(entry.removed), entry.inserted);
    set_selection(entry.after, entry.extra_after);
    entry.kind = EditKind::Other;
    undo_stack_.push_back(std::move(entry));
}

bool Document::is_dirty() const {
    const std::optional<std::uint64_t> top =
        undo_stack_.empty() ? std::nullopt : std::optional(undo_stack_.back().id);
    return top != saved_id_;
}

void Document::mark_saved() {
    if (undo_stack_.empty()) {
        saved_id_.reset();
        return;
    }
    saved_id_ = undo_stack_.back().id;
    close_history();
}

void Document::mark_modified() {
    saved_id_ = unreachable_saved_id;
}

void Document::close_history() {
    if (!undo_stack_.empty()) {
        undo_stack_.back().kind = EditKind::Other;
    }
}

std::string Document::selected_text() const {
    return text_.slice(std::min(anchor, head), std::max(anchor, head));
}

text::LineIndex Document::line_of(text::CharIndex pos) const {
    return text_.line_of(pos);
}

text::CharIndex Document::line_end(text::LineIndex line) const {
    if (line < text_.line_count() - text::LineDelta(1)) {
        return text_.line_start(line + text::LineDelta(1)) - text::CharDelta(1);
    }
    return text_.char_count();
}

bool Document::ranges_fit() const {
    if (extra_ranges.empty()) {
        return true;
    }
    const auto line_within = [&](Selection range) -> std::optional<text::LineIndex> {
        const text::CharIndex from = std::min(range.anchor, range.head);
        const text::CharIndex to = std::max(range.anchor, range.head);
        if (to > text_.char_count() || line_of(from) != line_of(to)) {
            return std::nullopt;
        }
        return line_of(from);
    };
    const std::optional<text::LineIndex> primary_line = line_within({anchor, head});
    std::optional<text::LineIndex> previous;
    for (const Selection& range : extra_ranges) {
        const std::optional<text::LineIndex> line = line_within(range);
        if (!line || !primary_line || *line == *primary_line || (previous && *line <= *previous)) {
            return false;
        }
        previous = line;
    }
    return true;
}

bool Document::check_invariant() const {
    const text::CharIndex end = text_.char_count();
    if (!text_.check_invariant() || anchor > end || head > end || !ranges_fit()) {
        return false;
    }
    bool text_has_cr = false;
    text_.for_each_chunk([&](std::string_view chunk) {
        text_has_cr = text_has_cr || chunk.find('\r') != std::string_view::npos;
    });
    if (text_has_cr || undo_stack_.size() + redo_stack_.size() > max_undo_entries) {
        return false;
    }
    // Undo moves the newest entry onto the redo stack and redo moves it back, so the ids read
    // in order through the undo stack and then backwards through the redo stack.
    std::uint64_t previous_id = 0;
    const auto entry_fits = [&](const EditRecord& entry) {
        const bool fits = entry.id > previous_id && entry.id <= next_edit_id_ &&
                          entry.inserted.find('\r') == std::string::npos &&
                          entry.removed.find('\r') == std::string::npos;
        previous_id = entry.id;
        return fits;
    };
    if (!std::ranges::all_of(undo_stack_, entry_fits) ||
        !std::ranges::all_of(redo_stack_ | std::views::reverse, entry_fits)) {
        return false;
    }
    return !saved_id_ || *saved_id_ == unreachable_saved_id || *saved_id_ <= next_edit_id_;
}

} // namespace tovrin::doc
