#include "text/text_buffer.h"

#include "text/copy_chunks.h"
#include "text/leaf_split.h"
#include "text/line_breaks.h"
#include "text/tree.h"
#include "text/tree_query.h"
#include "text/utf8.h"

#include <algorithm>
#include <vector>

namespace tovrin {

using text::Boundary;
using text::BreakCount;
using text::CharCount;
using text::copy_chunks;

TextBuffer::TextBuffer() : root_(text::make_node<text::Branch>()) {}

TextBuffer::TextBuffer(std::string text) {
    auto block = std::make_shared<std::string>(std::move(text));
    root_ = text::build_root(text::slice_into_leaves(block), 1);
    total_ = root_->total();
}

std::uint64_t TextBuffer::char_count() const {
    return total_.chars.value;
}
std::uint64_t TextBuffer::byte_count() const {
    return total_.bytes.value;
}
std::uint64_t TextBuffer::line_count() const {
    return total_.breaks.value + 1;
}

CharCount TextBuffer::clamp(std::uint64_t pos) const {
    return std::min(CharCount(pos), total_.chars);
}

void TextBuffer::insert(std::uint64_t pos, std::string_view utf8) {
    if (utf8.empty()) {
        return;
    }
    const CharCount at = clamp(pos);
    total_ += text::insert_text(root_, at, utf8);
    if (utf8.back() == '\r') {
        join_cr_lf_at(at + CharCount(utf8::count_chars(utf8)));
    }
}

void TextBuffer::remove(std::uint64_t start, std::uint64_t end) {
    const CharCount from = clamp(start);
    const CharCount to = clamp(end);
    if (from >= to) {
        return;
    }
    const text::Removal removal = text::remove_range(root_, from, to);
    total_ += removal.change;
    if (removal.leaf_edge_moved) {
        join_cr_lf_at(from);
    }
}

void TextBuffer::join_cr_lf_at(CharCount pos) {
    if (pos == CharCount(0) || pos >= total_.chars) {
        return;
    }
    const text::LeafPosition right = text::find_char(*root_, pos, Boundary::StartOfRight);
    if (right.before.chars != pos || right.bytes().front() != '\n') {
        return;
    }
    const text::LeafPosition left = text::find_char(*root_, pos, Boundary::EndOfLeft);
    if (left.bytes().back() != '\r') {
        return;
    }
    text::remove_range(root_, pos, pos + CharCount(1));
    text::insert_text(root_, pos, "\n");
    total_ = root_->total();
}

std::string TextBuffer::slice(std::uint64_t start, std::uint64_t end) const {
    const CharCount from = clamp(start);
    const CharCount to = clamp(end);
    std::string out;
    if (from < to) {
        text::visit_range(*root_, from, to, [&](std::string_view chunk) { out.append(chunk); });
    }
    return out;
}

std::string TextBuffer::to_string() const {
    std::vector<std::string_view> chunks;
    chunks.reserve(static_cast<std::size_t>(total_.bytes.value / text::min_leaf_bytes + 1));
    for_each_chunk([&](std::string_view chunk) { chunks.push_back(chunk); });
    const auto size = static_cast<std::size_t>(total_.bytes.value);
    std::string out;
    out.resize_and_overwrite(size, [&](char* data, std::size_t) {
        copy_chunks(chunks, data);
        return size;
    });
    return out;
}

char32_t TextBuffer::char_at(std::uint64_t pos) const {
    const CharCount at(pos);
    const text::LeafPosition leaf = text::find_char(*root_, at, Boundary::StartOfRight);
    const std::size_t offset = leaf.byte_offset(at - leaf.before.chars);
    return utf8::decode(leaf.bytes().substr(offset)).scalar;
}

std::uint64_t TextBuffer::line_of(std::uint64_t pos) const {
    const CharCount at = clamp(pos);
    if (total_.chars == CharCount(0)) {
        return 0;
    }
    const text::LeafPosition leaf = text::find_char(*root_, at, Boundary::EndOfLeft);
    const std::string_view bytes = leaf.bytes();
    const std::size_t offset = leaf.byte_offset(at - leaf.before.chars);
    std::uint64_t breaks =
        leaf.before.breaks.value + text::measure(bytes.substr(0, offset)).breaks.value;
    // Between the CR and the LF of a pair, the break is not complete yet.
    if (offset > 0 && offset < bytes.size() && bytes[offset - 1] == '\r' && bytes[offset] == '\n') {
        --breaks;
    }
    return breaks;
}

std::uint64_t TextBuffer::line_start(std::uint64_t line) const {
    const BreakCount n = std::min(BreakCount(line), total_.breaks);
    if (n == BreakCount(0)) {
        return 0;
    }
    const text::LeafPosition leaf = text::find_break(*root_, n);
    const std::string_view bytes = leaf.bytes();
    const std::size_t end = text::end_of_line_break(bytes, (n - leaf.before.breaks).value);
    const std::uint64_t chars = leaf.ascii() ? end : utf8::count_chars(bytes.substr(0, end));
    return leaf.before.chars.value + chars;
}

void TextBuffer::for_each_chunk(const std::function<void(std::string_view)>& visit) const {
    if (total_.chars > CharCount(0)) {
        text::visit_range(*root_, CharCount(0), total_.chars, visit);
    }
}

} // namespace tovrin
