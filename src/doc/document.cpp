/*
 * Edits a text and keeps the history that undoes it. replace and replace_ranges change the text,
 * set the selection and hand an EditRecord to record, which merges it into the newest undo entry
 * or pushes it, and clears the redo stack. undo and redo move entries between the two stacks and
 * apply them in opposite directions. Edits and history reach the text through change_text, and
 * set_selection must follow it, since the change it notes carries the next revision. Positions
 * count characters while piece lengths count bytes, so the helpers convert between them.
 */
#include "doc/document.h"

#include "encoding/line_endings.h"
#include "text/char_range.h"
#include "text/utf8.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <ranges>

namespace tovrin::doc {
namespace {

// The one process-wide counter: documents are built on worker threads too.
std::uint64_t next_doc_id() {
    static std::atomic<std::uint64_t> counter{1};
    // Relaxed order is enough: the atomic add alone makes each number unique, and no other data is
    // published through it.
    return counter.fetch_add(1, std::memory_order_relaxed);
}

// Where a position worked out against `given`, inserted at `start`, lands once each CR LF pair
// of `given` has become one LF: it moves back by the pairs that lie wholly before it.
text::CharIndex after_joining_pairs(text::CharIndex pos, text::CharIndex start,
                                    std::string_view given) {
    if (pos <= start) {
        return pos;
    }
    // With start 10 and given "a", CR, LF, "b", position 14 has one whole pair before it and
    // becomes 13. Position 12, between CR and LF, has none and stays 12, which is just after the
    // joined LF.
    const std::string_view before_pos =
        given.substr(0, text::utf8::byte_offset(given, text::CharIndex() + (pos - start)).value);
    std::int64_t pairs = 0;
    for (std::size_t at = before_pos.find("\r\n"); at != std::string_view::npos;
         at = before_pos.find("\r\n", at + 2)) {
        ++pairs;
    }
    return pos - text::CharDelta(pairs);
}

// A piece's removed and inserted texts, read off the entry's in order.
class PieceTexts {
public:
    // Holds views into the entry's strings, so the entry must outlive it unchanged. Call next once
    // for each piece, in order, even when only one of the two texts is wanted.
    explicit PieceTexts(const EditRecord& entry)
        : removed_(entry.removed), inserted_(entry.inserted) {}
    struct Texts {
        std::string_view removed;
        std::string_view inserted;
    };
    Texts next(const RangePiece& piece) {
        return {take(removed_, piece.removed), take(inserted_, piece.inserted)};
    }

private:
    static std::string_view take(std::string_view& rest, text::ByteDelta length) {
        const std::string_view taken = rest.substr(0, static_cast<std::size_t>(length.value));
        rest.remove_prefix(taken.size());
        return taken;
    }
    std::string_view removed_;
    std::string_view inserted_;
};

// The characters an entry of pieces spans from its pos, before and after its edit.
struct PieceSpan {
    text::CharDelta before;
    text::CharDelta after;
};

// Needs at least one piece. If "abc def" has "a" replaced by "xx" and "d" by "yyy", the last piece
// starts 4 characters in and removed 1, so before is 5; 5 inserted less 2 removed makes after 8,
// the length of "xxbc yyy".
PieceSpan span_of(const EditRecord& entry) {
    const RangePiece& last = entry.pieces.back();
    // The pieces' texts are joined in order, so the last piece's removed text is the tail of
    // entry.removed.
    const std::string_view last_removed =
        std::string_view(entry.removed)
            .substr(entry.removed.size() - static_cast<std::size_t>(last.removed.value));
    const text::CharDelta before = last.pos - entry.pos + text::utf8::count_chars(last_removed);
    return {before, before + text::utf8::count_chars(entry.inserted) -
                        text::utf8::count_chars(entry.removed)};
}

// The text of an entry's span with its pieces swapped: `now` is the span as the text holds it,
// with each piece's new texts (undoing) or its old ones in place.
std::string swap_pieces(std::string_view now, const EditRecord& entry, bool undoing) {
    std::string swapped;
    // This is the exact final size. The subtraction comes first and cannot wrap, because the span
    // holds all the texts being taken out.
    swapped.reserve(now.size() - (undoing ? entry.inserted.size() : entry.removed.size()) +
                    (undoing ? entry.removed.size() : entry.inserted.size()));
    PieceTexts texts(entry);
    text::CharIndex previous_end = entry.pos;
    for (const RangePiece& piece : entry.pieces) {
        const PieceTexts::Texts piece_texts = texts.next(piece);
        const std::string_view held = undoing ? piece_texts.inserted : piece_texts.removed;
        const std::string_view put = undoing ? piece_texts.removed : piece_texts.inserted;
        // The untouched text between two pieces is the same before and after the edit, so a gap
        // measured in old positions also fits when undoing.
        const auto gap = static_cast<std::size_t>(
            text::utf8::byte_offset(now, text::CharIndex() + (piece.pos - previous_end)).value);
        swapped.append(now.substr(0, gap));
        swapped.append(put);
        now.remove_prefix(gap + held.size());
        // Piece positions refer to the text before the edit, so the end is worked out from the
        // removed text in both directions.
        previous_end = piece.pos + text::utf8::count_chars(piece_texts.removed);
    }
    swapped.append(now);
    return swapped;
}

// The caret after each piece's new text, in the text after the edit.
std::vector<text::CharIndex> carets_after(const EditRecord& entry) {
    std::vector<text::CharIndex> carets;
    carets.reserve(entry.pieces.size());
    PieceTexts texts(entry);
    text::CharDelta shift;
    for (const RangePiece& piece : entry.pieces) {
        const PieceTexts::Texts piece_texts = texts.next(piece);
        const text::CharDelta inserted = text::utf8::count_chars(piece_texts.inserted);
        // Shift is what earlier pieces added to the length. With "a" at 0 becoming "xx" and "d" at
        // 4 becoming "yyy", the carets are 0 + 0 + 2 = 2 and 4 + 1 + 3 = 8.
        carets.push_back(piece.pos + shift + inserted);
        shift += inserted - text::utf8::count_chars(piece_texts.removed);
    }
    return carets;
}

// The extra ranges an entry leaves: the carets after its pieces but the first range's.
ExtraRanges extra_after(const EditRecord& entry) {
    ExtraRanges extra;
    if (entry.pieces.empty()) {
        return extra;
    }
    extra.reserve(entry.pieces.size() - 1);
    const std::vector<text::CharIndex> carets = carets_after(entry);
    for (std::size_t i = 0; i < carets.size(); ++i) {
        if (i != entry.primary_piece) {
            extra.push_back({carets[i], carets[i]});
        }
    }
    return extra;
}

// Each piece's stretch of the text before the edit: from its pos to the end of what it removed.
std::vector<text::CharRange> piece_stretches(const EditRecord& entry) {
    std::vector<text::CharRange> stretches;
    stretches.reserve(entry.pieces.size());
    PieceTexts texts(entry);
    for (const RangePiece& piece : entry.pieces) {
        stretches.push_back(
            {piece.pos, piece.pos + text::utf8::count_chars(texts.next(piece).removed)});
    }
    return stretches;
}

// Where the extra ranges lie on the pieces but the first range's, when each end of each lies at
// an end of its piece's stretch.
std::optional<std::vector<EndsOnPiece>> ends_on_pieces(const EditRecord& entry,
                                                       const ExtraRanges& extra) {
    // One extra range is needed for each piece but the primary one. On a mismatch the caller keeps
    // the ranges as plain positions.
    if (extra.size() + 1 != entry.pieces.size()) {
        return std::nullopt;
    }
    const std::vector<text::CharRange> stretches = piece_stretches(entry);
    std::vector<EndsOnPiece> ends;
    ends.reserve(extra.size());
    auto range = extra.begin();
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        if (i == entry.primary_piece) {
            continue;
        }
        const text::CharRange stretch = stretches[i];
        const auto on_an_end = [&](text::CharIndex at) {
            return at == stretch.start || at == stretch.end;
        };
        // Ranges and pieces are paired by order alone, so a range that belongs to another piece
        // normally fails here and the plain positions are kept.
        if (!on_an_end(range->anchor) || !on_an_end(range->head)) {
            return std::nullopt;
        }
        // Two flags replace two positions. On an empty stretch start and end coincide and both
        // flags are false, which still leads back to the same place.
        ends.push_back({range->anchor != stretch.start, range->head != stretch.start});
        ++range;
    }
    return ends;
}

// The extra ranges the entry's undo brings back.
ExtraRanges extra_before(const EditRecord& entry) {
    // An entry keeps its earlier extra ranges in one of two forms: plain positions in
    // extra_before, or flags in ends_before. The flags are turned back by walking the stretches as
    // ends_on_pieces did, skipping the primary piece.
    if (entry.ends_before.empty()) {
        return entry.extra_before;
    }
    const std::vector<text::CharRange> stretches = piece_stretches(entry);
    ExtraRanges extra;
    extra.reserve(entry.ends_before.size());
    auto ends = entry.ends_before.begin();
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        if (i != entry.primary_piece) {
            const text::CharRange stretch = stretches[i];
            extra.push_back({ends->anchor_at_end ? stretch.end : stretch.start,
                             ends->head_at_end ? stretch.end : stretch.start});
            ++ends;
        }
    }
    return extra;
}

// The pieces read their texts to the end, in text order, none reaching into the next; the first
// range is on one of them, and the ranges before, when kept on the pieces, one on each of the
// others.
bool pieces_fit(const EditRecord& entry) {
    if (entry.pieces.empty()) {
        return entry.ends_before.empty();
    }
    const bool ends_fit =
        entry.ends_before.empty() ||
        (entry.ends_before.size() + 1 == entry.pieces.size() && entry.extra_before.empty());
    if (entry.primary_piece >= entry.pieces.size() || !ends_fit) {
        return false;
    }
    PieceTexts texts(entry);
    text::CharIndex previous_end = entry.pos;
    text::ByteDelta removed;
    text::ByteDelta inserted;
    // Negative lengths are refused before texts.next reads them, since its cast to an unsigned
    // size would turn them into huge ones.
    for (const RangePiece& piece : entry.pieces) {
        if (piece.pos < previous_end || piece.removed < text::ByteDelta() ||
            piece.inserted < text::ByteDelta()) {
            return false;
        }
        previous_end = piece.pos + text::utf8::count_chars(texts.next(piece).removed);
        removed += piece.removed;
        inserted += piece.inserted;
    }
    // The reader cuts a length that is too long down to what is left, so only these sums show that
    // the lengths match the stored texts exactly.
    return removed.value == static_cast<std::int64_t>(entry.removed.size()) &&
           inserted.value == static_cast<std::int64_t>(entry.inserted.size());
}

// A time equal to or earlier than the last one counts as inside the window. A gap of exactly
// merge_window is outside it.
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

// The text goes in directly, so the new document has no undo entry for it. It should hold no CR,
// as check_invariant requires.
Document::Document(std::uint32_t untitled_no, std::string text) : Document(untitled_no) {
    text_ = text::TextBuffer(std::move(text));
}

// Takes positions as they are, without clamping them to the text. The revision moves on even when
// the selection is the same as before.
void Document::set_selection(Selection selection, ExtraRanges extra) {
    select(selection, std::move(extra));
    ++revision_;
}

void Document::select(Selection primary, ExtraRanges extra) {
    anchor = primary.anchor;
    head = primary.head;
    extra_ranges = std::move(extra);
}

// Needs start <= end, both within the text. Removed lines are counted before the text is touched
// and inserted lines after it, since line_of reads the current text: replacing "a", LF, "b" with
// "c" gives 1 removed line and 0 inserted.
void Document::change_text(text::CharIndex start, text::CharIndex end, std::string_view inserted) {
    const text::LineDelta removed_lines = text_.line_of(end) - text_.line_of(start);
    text_.remove(start, end);
    text_.insert(start, inserted);
    const text::CharDelta inserted_chars = text::utf8::count_chars(inserted);
    // The set_selection that ends every change moves the revision on by one.
    last_change_ =
        TextChange{.pos = start,
                   .removed = end - start,
                   .inserted = inserted_chars,
                   .removed_lines = removed_lines,
                   .inserted_lines = text_.line_of(start + inserted_chars) - text_.line_of(start),
                   .revision = revision_ + 1};
}

// An entry without pieces swaps one text for the other at its pos. One with pieces rewrites its
// whole span in a single change_text call, so last_change_ describes the full step rather than
// just its last piece.
void Document::apply_entry(const EditRecord& entry, bool undoing) {
    const std::string& held = undoing ? entry.inserted : entry.removed;
    const std::string& put = undoing ? entry.removed : entry.inserted;
    if (entry.pieces.empty()) {
        change_text(entry.pos, entry.pos + text::utf8::count_chars(held), put);
        return;
    }
    const PieceSpan span = span_of(entry);
    const text::CharIndex end = entry.pos + (undoing ? span.after : span.before);
    change_text(entry.pos, end, swap_pieces(text_.slice(entry.pos, end), entry, undoing));
}

// Out-of-range positions are clamped, and an end before start becomes an insertion at start.
// Replacing nothing with nothing returns early, leaving revision, selection and redo stack as they
// were.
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
    // The old text, selection and extra ranges are taken before change_text and set_selection
    // overwrite them, since undo needs all three.
    std::string removed = text_.slice(start, end);
    const Selection before{anchor, head};
    ExtraRanges extra_before = std::move(extra_ranges);
    change_text(start, end, inserted);
    Selection after;
    if (selection_after) {
        // The caller's positions were worked out against the text as passed in, so they are moved
        // for joined pairs first and then clamped to the length after the change.
        const auto place = [&](text::CharIndex pos) {
            return std::min(joined_pairs ? after_joining_pairs(pos, start, text) : pos,
                            text_.char_count());
        };
        after = {place(selection_after->anchor), place(selection_after->head)};
    } else {
        const text::CharIndex caret = start + text::utf8::count_chars(inserted);
        after = {caret, caret};
    }
    set_selection(after);
    // Time and id are placeholders that record fills in. The old end goes along separately because
    // merging a backward deletion compares it with the last entry's pos.
    record(EditRecord{.pos = start,
                      .removed = std::move(removed),
                      .inserted = std::move(inserted),
                      .pieces = {},
                      .primary_piece = 0,
                      .ends_before = {},
                      .before = before,
                      .after = after,
                      .extra_before = std::move(extra_before),
                      .time = {},
                      .id = 0,
                      .kind = kind},
           end);
}

// Unlike replace, this neither clamps nor converts line endings. The edits must be in text order,
// must not overlap, must lie within the text and contain no CR, and primary must index one of
// them. All of them form one entry, undone in a single step.
void Document::replace_ranges(std::span<const RangeEdit> edits, std::size_t primary) {
    if (edits.empty()) {
        return;
    }
    const text::CharIndex start = edits.front().start;
    const text::CharIndex end = edits.back().end;
    const std::string old_span = text_.slice(start, end);
    EditRecord entry{.pos = start,
                     .removed = {},
                     .inserted = {},
                     .pieces = {},
                     .primary_piece = 0,
                     .ends_before = {},
                     .before = {anchor, head},
                     .after = {},
                     .extra_before = std::move(extra_ranges),
                     .time = {},
                     .id = 0,
                     .kind = EditKind::Other};
    entry.pieces.reserve(edits.size());
    std::size_t inserted_size = 0;
    for (const RangeEdit& edit : edits) {
        inserted_size += edit.text.size();
    }
    entry.inserted.reserve(inserted_size);
    // Rest is the part of the old span not yet walked. Each round skips the gap to the edit, cuts
    // off what the edit removes and leaves rest at the edit's end, so no character is walked again
    // from the start.
    std::string_view rest = old_span;
    text::CharIndex previous_end = start;
    for (const RangeEdit& edit : edits) {
        rest.remove_prefix(
            text::utf8::byte_offset(rest, text::CharIndex() + (edit.start - previous_end)).value);
        const std::string_view removed = rest.substr(
            0, text::utf8::byte_offset(rest, text::CharIndex() + (edit.end - edit.start)).value);
        rest.remove_prefix(removed.size());
        entry.removed += removed;
        entry.inserted += edit.text;
        entry.pieces.push_back({edit.start,
                                text::ByteDelta(static_cast<std::int64_t>(removed.size())),
                                text::ByteDelta(static_cast<std::int64_t>(edit.text.size()))});
        previous_end = edit.end;
    }
    // Appending may have left spare capacity, which would stay allocated for as long as the
    // history keeps the entry.
    entry.removed.shrink_to_fit();
    entry.primary_piece = primary;
    // Needs pieces, removed and primary_piece filled in already, as it reads all three. When the
    // flags can stand for the ranges, the positions are dropped, because pieces_fit allows only
    // one form.
    if (std::optional<std::vector<EndsOnPiece>> ends = ends_on_pieces(entry, entry.extra_before)) {
        entry.ends_before = std::move(*ends);
        entry.extra_before = ExtraRanges();
    }
    // The change runs from the first edit's start to the last one's end, so last_change_ counts
    // the untouched text between edits as both removed and inserted.
    change_text(start, end, swap_pieces(old_span, entry, false));
    const text::CharIndex caret = carets_after(entry)[primary];
    entry.after = {caret, caret};
    set_selection(entry.after, extra_after(entry));
    record(std::move(entry), end);
}

// A merged entry keeps its own before, so one undo goes back to the state ahead of the first
// merged edit. It takes a new id because it now leads to a different text.
void Document::record(EditRecord entry, text::CharIndex end) {
    entry.time = clock_();
    if (merge_into_last(entry.pos, end, entry.removed, entry.inserted, entry.kind, entry.time)) {
        EditRecord& last = undo_stack_.back();
        last.after = entry.after;
        last.time = entry.time;
        last.id = ++next_edit_id_;
    } else {
        entry.id = ++next_edit_id_;
        push_entry(std::move(entry));
    }
    // The undone entries were made against a text that no longer exists. Ids are not handed out
    // twice, so if the saved state was among them, is_dirty stays true until the next save.
    redo_stack_.clear();
}

// Only the undo stack is measured here. record clears the redo stack straight afterwards, which
// keeps both together within max_undo_entries.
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

// Changes the last entry only when it returns true. Entries with pieces have kind Other and are
// never merged into, so their piece lengths need no update here.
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
        // Typing over a selection or adding a line break starts a new entry, and so does typing
        // anywhere but right after the last inserted text.
        if (!removed.empty() || inserted.find('\n') != std::string_view::npos || space_after_word ||
            last.pos + text::utf8::count_chars(last.inserted) != start) {
            return false;
        }
        last.inserted += inserted;
        return true;
    }
    case EditKind::Deleting:
        if (!inserted.empty() || !last.inserted.empty()) {
            return false;
        }
        // Deleting backwards: with "c" removed at 2, removing "b" from 1 to 2 ends at 2, so the
        // entry becomes "bc" at 1.
        if (end == last.pos) {
            last.removed.insert(0, removed);
            last.pos = start;
            return true;
        }
        // Deleting forwards: the text closes up after each removal, so the next one starts at the
        // same pos and its text goes at the end.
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

// The text is restored before the selection, whose stored positions belong to the text before the
// edit. The entry keeps its id, which lets a later redo reach the saved state again.
void Document::undo() {
    if (undo_stack_.empty()) {
        return;
    }
    EditRecord entry = std::move(undo_stack_.back());
    undo_stack_.pop_back();
    apply_entry(entry, true);
    set_selection(entry.before, extra_before(entry));
    redo_stack_.push_back(std::move(entry));
}

void Document::redo() {
    if (redo_stack_.empty()) {
        return;
    }
    EditRecord entry = std::move(redo_stack_.back());
    redo_stack_.pop_back();
    apply_entry(entry, false);
    set_selection(entry.after, extra_after(entry));
    // With kind Other, later typing or deleting cannot merge into a redone entry. The push skips
    // push_entry because moving an entry between the stacks leaves their total unchanged.
    entry.kind = EditKind::Other;
    undo_stack_.push_back(std::move(entry));
}

// Compares history positions, not texts. After a save at id 3, undoing to id 2 is dirty and
// redoing to 3 is clean again. An empty stack matches an unset saved id.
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
    // The history is closed because a later edit merged into this entry would give it a new id,
    // and undo would then jump past the saved state.
    saved_id_ = undo_stack_.back().id;
    close_history();
}

// Keeps is_dirty true through undo and redo until mark_saved replaces the id.
void Document::mark_modified() {
    saved_id_ = unreachable_saved_id;
}

void Document::close_history() {
    if (!undo_stack_.empty()) {
        undo_stack_.back().kind = EditKind::Other;
    }
}

// Covers the primary range only, and works whichever way it was selected, as the head may lie
// before the anchor.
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

// A lone range may span lines. Once there are extra ranges, each range must stay within one line,
// no two may share a line, and the extras must run downwards.
bool Document::ranges_fit() const {
    if (extra_ranges.empty()) {
        return true;
    }
    const auto line_within = [&](Selection range) -> std::optional<text::LineIndex> {
        const text::CharIndex from = std::min(range.anchor, range.head);
        const text::CharIndex to = std::max(range.anchor, range.head);
        // The length is checked first so that line_of is not asked about a position past the end.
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
        // CR is a single byte, so looking at each chunk by itself cannot miss one at a chunk
        // border.
        text_has_cr = text_has_cr || chunk.find('\r') != std::string_view::npos;
    });
    if (text_has_cr || undo_stack_.size() + redo_stack_.size() > max_undo_entries) {
        return false;
    }
    // Undo moves the newest entry onto the redo stack and redo moves it back, so the ids read
    // in order through the undo stack and then backwards through the redo stack.
    std::uint64_t previous_id = 0;
    // Captures previous_id by reference, so the ascending order carries over from the undo stack
    // into the redo stack. The checks must therefore run in this order.
    const auto entry_fits = [&](const EditRecord& entry) {
        const bool fits = entry.id > previous_id && entry.id <= next_edit_id_ &&
                          entry.inserted.find('\r') == std::string::npos &&
                          entry.removed.find('\r') == std::string::npos && pieces_fit(entry);
        previous_id = entry.id;
        return fits;
    };
    if (!std::ranges::all_of(undo_stack_, entry_fits) ||
        !std::ranges::all_of(redo_stack_ | std::views::reverse, entry_fits)) {
        return false;
    }
    // A saved id may belong to an entry that has since been dropped or cleared, so it only has to
    // be one already handed out.
    return !saved_id_ || *saved_id_ == unreachable_saved_id || *saved_id_ <= next_edit_id_;
}

} // namespace tovrin::doc
