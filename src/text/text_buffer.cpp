/*
 * Turns public character and line positions into distances from the start of the tree, and keeps
 * total_ equal to the metrics of the whole text. Edits add the change the tree reports to total_,
 * so counting and clamping need no descent. An edit that may leave a CR and an LF facing each
 * other across two leaves then runs join_cr_lf_at, because line_of looks for a pair within a
 * single leaf.
 */
#include "text/text_buffer.h"

#include "text/copy_chunks.h"
#include "text/leaf_split.h"
#include "text/line_breaks.h"
#include "text/tree.h"
#include "text/tree_query.h"
#include "text/utf8.h"

#include <algorithm>
#include <vector>

namespace tovrin::text {

using text::Boundary;
using text::copy_chunks;

TextBuffer::TextBuffer() : root_(text::make_node<text::Branch>()) {}

TextBuffer::TextBuffer(std::string text) {
    auto block = std::make_shared<std::string>(std::move(text));
    root_ = text::build_root(text::slice_into_leaves(block), 1);
    total_ = root_->total();
}

CharIndex TextBuffer::char_count() const {
    return CharIndex() + total_.chars;
}
ByteOffset TextBuffer::byte_count() const {
    return ByteOffset() + total_.bytes;
}
LineIndex TextBuffer::line_count() const {
    return LineIndex(1) + total_.breaks;
}

CharDelta TextBuffer::clamp(CharIndex pos) const {
    return std::min(pos, char_count()) - CharIndex();
}

void TextBuffer::insert(CharIndex pos, std::string_view utf8) {
    if (utf8.empty()) {
        return;
    }
    const CharDelta at = clamp(pos);
    total_ += text::insert_text(root_, at, utf8);
    // A leading LF needs no such check: insert_text prefers the leaf that ends at the position, so
    // the LF lands beside a CR there. A trailing CR may face an LF that starts the next leaf. The
    // join reads total_, which must be up to date by now.
    if (utf8.back() == '\r') {
        join_cr_lf_at(at + utf8::count_chars(utf8));
    }
}

void TextBuffer::remove(CharIndex start, CharIndex end) {
    const CharDelta from = clamp(start);
    const CharDelta to = clamp(end);
    // Also catches a reversed range and one emptied by clamping; remove_range requires start <
    // end.
    if (from >= to) {
        return;
    }
    const text::Removal removal = text::remove_range(root_, from, to);
    total_ += removal.change;
    if (removal.leaf_edge_moved) {
        join_cr_lf_at(from);
    }
}

void TextBuffer::join_cr_lf_at(CharDelta pos) {
    if (pos == CharDelta(0) || pos >= total_.chars) {
        return;
    }
    const text::LeafPosition right = text::find_char(*root_, pos, Boundary::StartOfRight);
    // If the leaf starts before pos, both neighbours of pos already share it.
    if (right.before.chars != pos || right.bytes().front() != '\n') {
        return;
    }
    const text::LeafPosition left = text::find_char(*root_, pos, Boundary::EndOfLeft);
    if (left.bytes().back() != '\r') {
        return;
    }
    // The LF goes out of the right leaf and back in at the same position, where insert_text picks
    // the leaf ending in the CR.
    text::remove_range(root_, pos, pos + CharDelta(1));
    text::insert_text(root_, pos, "\n");
    // Bytes and characters come out unchanged, but the pair counted as two breaks while apart and
    // counts as one now.
    total_ = root_->total();
}

std::string TextBuffer::slice(CharIndex start, CharIndex end) const {
    const CharDelta from = clamp(start);
    const CharDelta to = clamp(end);
    std::string out;
    if (from < to) {
        text::visit_range(*root_, from, to, [&](std::string_view chunk) { out.append(chunk); });
    }
    return out;
}

void TextBuffer::for_each_chunk(CharIndex start, CharIndex end,
                                const std::function<void(std::string_view)>& visit) const {
    const CharDelta from = clamp(start);
    const CharDelta to = clamp(end);
    if (from < to) {
        text::visit_range(*root_, from, to, visit);
    }
}

std::string TextBuffer::to_string() const {
    std::vector<std::string_view> chunks;
    // An estimate, as leaves may be smaller than min_leaf_bytes: 10000 bytes reserve 10 entries.
    chunks.reserve(static_cast<std::size_t>(total_.bytes.value) / text::min_leaf_bytes + 1);
    for_each_chunk([&](std::string_view chunk) { chunks.push_back(chunk); });
    const auto size = static_cast<std::size_t>(total_.bytes.value);
    std::string out;
    // Skips filling the string first, so the chunks must add up to exactly total_.bytes.
    out.resize_and_overwrite(size, [&](char* data, std::size_t) {
        copy_chunks(chunks, data);
        return size;
    });
    return out;
}

char32_t TextBuffer::char_at(CharIndex pos) const {
    const CharDelta at = pos - CharIndex();
    // At a leaf boundary the character is the first of the right leaf; the left one has no bytes
    // left to decode.
    const text::LeafPosition leaf = text::find_char(*root_, at, Boundary::StartOfRight);
    const std::size_t offset = leaf.byte_offset(at - leaf.before.chars);
    return utf8::decode(leaf.bytes().substr(offset)).scalar;
}

LineIndex TextBuffer::line_of(CharIndex pos) const {
    const CharDelta at = clamp(pos);
    if (total_.chars == CharDelta(0)) {
        return LineIndex();
    }
    const text::LeafPosition leaf = text::find_char(*root_, at, Boundary::EndOfLeft);
    const std::string_view bytes = leaf.bytes();
    const std::size_t offset = leaf.byte_offset(at - leaf.before.chars);
    LineIndex line =
        LineIndex() + leaf.before.breaks + text::measure(bytes.substr(0, offset)).breaks;
    // Between the CR and the LF of a pair, the break is not complete yet.
    if (offset > 0 && offset < bytes.size() && bytes[offset - 1] == '\r' && bytes[offset] == '\n') {
        line -= LineDelta(1);
    }
    return line;
}

CharIndex TextBuffer::line_start(LineIndex line) const {
    const LineDelta n = std::min(line, LineIndex() + total_.breaks) - LineIndex();
    if (n == LineDelta(0)) {
        return CharIndex();
    }
    const text::LeafPosition leaf = text::find_break(*root_, n);
    const std::string_view bytes = leaf.bytes();
    // Line n starts just after break n, counted from 1: with n = 42 and 40 breaks in earlier
    // leaves, it is the leaf's second.
    const auto breaks_in_leaf = static_cast<std::uint64_t>((n - leaf.before.breaks).value);
    const std::size_t end = text::end_of_line_break(bytes, breaks_in_leaf);
    const CharDelta chars = leaf.ascii() ? CharDelta(static_cast<std::int64_t>(end))
                                         : utf8::count_chars(bytes.substr(0, end));
    return CharIndex() + leaf.before.chars + chars;
}

void TextBuffer::for_each_chunk(const std::function<void(std::string_view)>& visit) const {
    for_each_chunk(CharIndex(), char_count(), visit);
}

} // namespace tovrin::text
