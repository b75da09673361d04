#include "doc/document.h"

#include "text/utf8.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace tovrin {
namespace {

// The one process-wide counter: documents are built on worker threads too.
std::uint64_t next_doc_id() {
    static std::atomic<std::uint64_t> counter{1};
    return counter.fetch_add(1, std::memory_order_relaxed);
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
    text_ = TextBuffer(std::move(text));
}

void Document::set_selection(Selection selection) {
    anchor = selection.anchor;
    head = selection.head;
    preferred_x.reset();
    scroll_to_caret = true;
    ++revision_;
}

void Document::replace(std::uint64_t start, std::uint64_t end, std::string_view text, EditKind kind,
                       std::optional<Selection> selection_after) {
    const std::uint64_t size = text_.char_count();
    start = std::min(start, size);
    end = end < start ? start : std::min(end, size);
    if (start == end && text.empty()) {
        return;
    }
    std::string removed = text_.slice(start, end);
    const Selection before{anchor, head};
    text_.remove(start, end);
    text_.insert(start, text);
    const std::uint64_t caret = start + utf8::count_chars(text);
    const Selection after = selection_after.value_or(Selection{caret, caret});
    set_selection(after);

    const Instant now = clock_();
    if (merge_into_last(start, end, removed, text, kind, now)) {
        EditRecord& last = undo_stack_.back();
        last.after = after;
        last.time = now;
        last.id = ++next_edit_id_;
    } else {
        if (undo_stack_.size() >= max_undo_entries) {
            undo_stack_.pop_front();
        }
        undo_stack_.push_back(EditRecord{.pos = start,
                                         .removed = std::move(removed),
                                         .inserted = std::string(text),
                                         .before = before,
                                         .after = after,
                                         .time = now,
                                         .id = ++next_edit_id_,
                                         .kind = kind});
    }
    redo_stack_.clear();
}

bool Document::merge_into_last(std::uint64_t start, std::uint64_t end, const std::string& removed,
                               std::string_view inserted, EditKind kind, Instant now) {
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
    text_.remove(entry.pos, entry.pos + utf8::count_chars(entry.inserted));
    text_.insert(entry.pos, entry.removed);
    set_selection(entry.before);
    redo_stack_.push_back(std::move(entry));
}

void Document::redo() {
    if (redo_stack_.empty()) {
        return;
    }
    EditRecord entry = std::move(redo_stack_.back());
    redo_stack_.pop_back();
    text_.remove(entry.pos, entry.pos + utf8::count_chars(entry.removed));
    text_.insert(entry.pos, entry.inserted);
    set_selection(entry.after);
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
    saved_id_ = std::numeric_limits<std::uint64_t>::max();
}

void Document::close_history() {
    if (!undo_stack_.empty()) {
        undo_stack_.back().kind = EditKind::Other;
    }
}

std::string Document::selected_text() const {
    return text_.slice(std::min(anchor, head), std::max(anchor, head));
}

std::uint64_t Document::line_of(std::uint64_t pos) const {
    return text_.line_of(std::min(pos, text_.char_count()));
}

std::uint64_t Document::line_end(std::uint64_t line) const {
    if (line < text_.line_count() - 1) {
        return text_.line_start(line + 1) - 1;
    }
    return text_.char_count();
}

} // namespace tovrin
