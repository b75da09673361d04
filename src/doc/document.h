#pragma once
// Document: one open text with its file binding, encoding, selection and undo history (what
// the editor shows of it is the tab's TabView). The text changes only through replace, undo and
// redo, so every change is recorded; whether the document is dirty is derived from the history,
// never stored.

#include "doc/edit_record.h"
#include "encoding/encoding.h"
#include "platform/platform.h"
#include "text/text_buffer.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::doc {

// The newest change of a document's text, so caches of its layout can follow an edit instead
// of starting over: at `pos`, `removed` characters spanning `removed_lines` line breaks gave way
// to `inserted` ones spanning `inserted_lines`, taking the document to `revision`.
struct TextChange {
    text::CharIndex pos;
    text::CharDelta removed;
    text::CharDelta inserted;
    text::LineDelta removed_lines;
    text::LineDelta inserted_lines;
    std::uint64_t revision = 0;
};

// One range's new text in an edit of several ranges at once.
struct RangeEdit {
    text::CharIndex start;
    text::CharIndex end;
    std::string text;
};

class Document {
public:
    static constexpr std::size_t max_undo_entries = 5000;
    // Edits closer together than this may merge into one history entry.
    static constexpr std::chrono::milliseconds merge_window{1500};

    explicit Document(std::uint32_t untitled_no = 0);
    // A document whose text starts as `text` (valid UTF-8, LF breaks only), clean and
    // without history.
    Document(std::uint32_t untitled_no, std::string text);

    // A copy would share the doc_id that caches rely on.
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    Document(Document&&) noexcept = default;
    Document& operator=(Document&&) noexcept = default;

    std::optional<std::filesystem::path> path;
    std::uint32_t untitled_no = 0;
    encoding::Encoding encoding = encoding::Encoding::Utf8;
    encoding::Eol eol = encoding::Eol::Crlf;
    text::CharIndex anchor;
    text::CharIndex head;
    // Beside anchor and head, the first range, which everything taking one selection uses.
    ExtraRanges extra_ranges;
    std::optional<platform::FileTime> file_time;
    // Decoding replaced bytes that were not valid text; read right after loading.
    bool invalid_bytes = false;
    // The file held more than one kind of line break; also read right after loading.
    bool mixed_eols = false;

    const text::TextBuffer& text() const { return text_; }
    // Moves on with every change of the text, undo and redo included.
    std::uint64_t revision() const { return revision_; }
    std::uint64_t doc_id() const { return doc_id_; }
    const std::deque<EditRecord>& undo_stack() const { return undo_stack_; }
    const std::vector<EditRecord>& redo_stack() const { return redo_stack_; }
    std::optional<std::uint64_t> saved_id() const { return saved_id_; }
    const std::optional<TextChange>& last_change() const { return last_change_; }

    // Replaces the characters [start, end) by `text` and records it. A document holds no CR:
    // each CR LF and each lone CR of `text` goes in as one LF, and `selection_after`, worked out
    // against `text` as given, moves with the characters it points at. Without it the caret
    // lands after the inserted text.
    void replace(text::CharIndex start, text::CharIndex end, std::string_view text, EditKind kind,
                 std::optional<Selection> selection_after = std::nullopt);
    // Replaces each edit's [start, end) by its text (LF breaks only; the edits in text order,
    // none overlapping the next) as a history entry of its own that leaves a caret after each
    // new text, the `primary` edit's as the first range: one step for an edit of every line of a
    // column selection.
    void replace_ranges(std::span<const RangeEdit> edits, std::size_t primary);
    // Selects `primary` and the extra ranges, dropping any others.
    void select(Selection primary, ExtraRanges extra = {});
    void undo();
    void redo();

    bool is_dirty() const;
    // After a successful write: the current state is the saved one, and the next edit starts
    // a new history entry.
    void mark_saved();
    // After the user picked another encoding or line ending: dirty until the next save,
    // whatever undo and redo do.
    void mark_modified();
    // The next edit starts a new history entry.
    void close_history();

    std::string selected_text() const;
    // The line holding pos, which is clamped to the text.
    text::LineIndex line_of(text::CharIndex pos) const;
    // The index of the line's LF, or the end of the text for the last line and beyond.
    text::CharIndex line_end(text::LineIndex line) const;
    // The tab and window title: the file name, or the first words of an untitled text.
    std::string title() const;

    void set_clock(Clock clock) { clock_ = std::move(clock); }

    // Self-check for tests: the rope's own, the selection within the text (with extra ranges,
    // every range within a line of its own and the extra ones in line order), no CR in the text
    // or the history, the history within its limit, ids growing from the oldest undo entry to
    // the last redo entry, and a saved id that was handed out.
    bool check_invariant() const;

private:
    // Carried by no entry, so a document whose saved state is out of reach stays dirty.
    static constexpr std::uint64_t unreachable_saved_id = std::numeric_limits<std::uint64_t>::max();

    bool merge_into_last(text::CharIndex start, text::CharIndex end, const std::string& removed,
                         std::string_view inserted, EditKind kind, Instant now);
    void push_entry(EditRecord entry);
    // Records an edit of [entry.pos, end) already made, merged into the newest entry when its
    // kind allows.
    void record(EditRecord entry, text::CharIndex end);
    void set_selection(Selection selection, ExtraRanges extra = {});
    bool ranges_fit() const;
    // Replaces [start, end) of the text and records the change for last_change.
    void change_text(text::CharIndex start, text::CharIndex end, std::string_view inserted);
    // Puts the entry's text back (undoing) or in again.
    void apply_entry(const EditRecord& entry, bool undoing);

    text::TextBuffer text_;
    std::uint64_t revision_ = 0;
    std::uint64_t doc_id_;
    std::deque<EditRecord> undo_stack_;
    std::vector<EditRecord> redo_stack_;
    std::uint64_t next_edit_id_ = 1;
    std::optional<std::uint64_t> saved_id_;
    std::optional<TextChange> last_change_;
    Clock clock_;
};

} // namespace tovrin::doc
