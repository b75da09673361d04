#include "editor/row_breaking.h"

#include "editor/char_scan.h"

#include <algorithm>
#include <optional>

namespace tovrin::editor {
namespace {

// Feeds the characters of a line from a row start and ends rows as they overflow. The
// characters of the open row are kept, so the ones after a break at a space are measured again
// from the new row's start without reading the rope twice.
class RowBreaker {
public:
    RowBreaker(CharDelta row_start, const RowBreakRules& rules, WidthCache& widths)
        : row_start_(row_start), rules_(rules), widths_(widths) {}

    // Returns false once `keep` refused a row.
    template <class Keep>
    bool feed(char32_t c, Keep&& keep) {
        chars_.push_back(c);
        while (measured_ < chars_.size()) {
            const char32_t next = chars_[measured_];
            const CharDelta at = row_start_ + CharDelta(static_cast<std::int64_t>(measured_));
            x_ += widths_.char_width(next, rules_.tab_width, x_);
            if (next == U' ' || next == U'\t') {
                last_blank_ = at;
            }
            if (x_ > rules_.wrap_width && at > row_start_) {
                const CharDelta end = last_blank_ ? std::min(*last_blank_ + CharDelta(1), at) : at;
                if (!keep(RowRange{row_start_, end})) {
                    return false;
                }
                chars_.erase(chars_.begin(), chars_.begin() + (end - row_start_).value);
                row_start_ = end;
                x_ = 0;
                last_blank_.reset();
                measured_ = 0;
            } else {
                ++measured_;
            }
        }
        return true;
    }

    CharDelta row_start() const { return row_start_; }

private:
    CharDelta row_start_;
    const RowBreakRules& rules_;
    WidthCache& widths_;
    std::vector<char32_t> chars_;
    std::size_t measured_ = 0;
    double x_ = 0;
    std::optional<CharDelta> last_blank_;
};

// Breaks [from, length) of the line into `rows`, from the row start `from`, until `realigned`
// says a new row starts where the old rows continue. Returns whether it stopped that way.
template <class Realigned>
bool break_from(const TextBuffer& text, CharIndex line_start, CharDelta length, CharDelta from,
                const RowBreakRules& rules, WidthCache& widths, std::vector<RowRange>& rows,
                Realigned&& realigned) {
    RowBreaker breaker(from, rules, widths);
    bool stopped = false;
    const auto keep = [&](RowRange row) {
        rows.push_back(row);
        stopped = realigned(row.end);
        return !stopped;
    };
    scan_chars(text, line_start + from, line_start + length,
               [&](char32_t c) { return breaker.feed(c, keep); });
    if (!stopped) {
        rows.push_back({breaker.row_start(), length});
    }
    return stopped;
}

} // namespace

std::vector<RowRange> break_rows(const TextBuffer& text, CharIndex line_start, CharDelta length,
                                 const RowBreakRules& rules, WidthCache& widths) {
    std::vector<RowRange> rows;
    if (length == CharDelta(0)) {
        rows.push_back({});
        return rows;
    }
    break_from(text, line_start, length, CharDelta(0), rules, widths, rows,
               [](CharDelta) { return false; });
    return rows;
}

std::vector<RowRange> rebreak_rows(const TextBuffer& text, CharIndex line_start, CharDelta length,
                                   std::span<const RowRange> old_rows, const LineEdit& edit,
                                   const RowBreakRules& rules, WidthCache& widths) {
    if (length == CharDelta(0) || old_rows.empty()) {
        return break_rows(text, line_start, length, rules, widths);
    }
    // A row's break was decided by looking at most one character into the row after next, so
    // the rows from the one before the row holding the character before the edit may change.
    const CharDelta before_edit = std::max(edit.column - CharDelta(1), CharDelta(0));
    const auto holding = std::ranges::upper_bound(old_rows, before_edit, {}, &RowRange::start);
    const std::size_t held = static_cast<std::size_t>(holding - old_rows.begin()) - 1;
    const std::size_t first_changed = held == 0 ? 0 : held - 1;

    std::vector<RowRange> rows(old_rows.begin(), old_rows.begin() + first_changed);
    rows.reserve(old_rows.size() + 8);
    const CharDelta shift = edit.inserted - edit.removed;
    const CharDelta edit_end_new = edit.column + edit.inserted;
    std::size_t resume = old_rows.size();
    const auto realigned = [&](CharDelta new_start) {
        if (new_start < edit_end_new) {
            return false;
        }
        const CharDelta old_start = new_start - shift;
        const auto found = std::ranges::lower_bound(old_rows, old_start, {}, &RowRange::start);
        if (found == old_rows.end() || found->start != old_start) {
            return false;
        }
        resume = static_cast<std::size_t>(found - old_rows.begin());
        return true;
    };
    if (break_from(text, line_start, length, old_rows[first_changed].start, rules, widths, rows,
                   realigned)) {
        for (std::size_t i = resume; i < old_rows.size(); ++i) {
            rows.push_back({old_rows[i].start + shift, old_rows[i].end + shift});
        }
    }
    return rows;
}

} // namespace tovrin::editor
