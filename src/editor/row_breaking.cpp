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
    RowBreaker(text::CharDelta row_start, const RowBreakRules& rules, WidthCache& widths)
        : row_start_(row_start), rules_(rules), widths_(widths) {}

    // Returns false once `keep` refused a row.
    template <class Keep>
    bool feed(char32_t c, Keep&& keep) {
        chars_.push_back(c);
        while (measured_ < chars_.size()) {
            const char32_t next = chars_[measured_];
            const text::CharDelta at =
                row_start_ + text::CharDelta(static_cast<std::int64_t>(measured_));
            x_ += widths_.char_width(next, rules_.tab_width, x_);
            if (next == U' ' || next == U'\t') {
                last_blank_ = at;
            }
            if (x_ > rules_.wrap_width && at > row_start_) {
                const text::CharDelta end =
                    last_blank_ ? std::min(*last_blank_ + text::CharDelta(1), at) : at;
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

    text::CharDelta row_start() const { return row_start_; }

private:
    text::CharDelta row_start_;
    const RowBreakRules& rules_;
    WidthCache& widths_;
    std::vector<char32_t> chars_;
    std::size_t measured_ = 0;
    double x_ = 0;
    std::optional<text::CharDelta> last_blank_;
};

} // namespace

std::int64_t break_further(const text::TextBuffer& text, text::CharIndex line_start,
                           text::CharDelta length, LineRows& line, const BreakGoal& goal,
                           const RowBreakRules& rules, WidthCache& widths) {
    std::int64_t read = 0;
    const auto reached = [&] {
        return line.known().size() >= goal.rows && line.frontier() > goal.column &&
               read >= goal.chars;
    };
    // Each pass breaks from the frontier until the goal, the line's end or candidate rows that
    // line up; the next pass goes on after those candidates when they did not reach the end.
    while (!line.complete()) {
        const text::CharDelta from = line.frontier();
        RowBreaker breaker(from, rules, widths);
        bool realigned = false;
        bool stopped = false;
        const auto keep = [&](RowRange row) {
            realigned = line.add(row);
            stopped = realigned || reached();
            return !stopped;
        };
        scan_chars(text, line_start + from, line_start + length, [&](char32_t c) {
            ++read;
            return breaker.feed(c, keep);
        });
        if (!stopped) {
            line.finish({breaker.row_start(), length});
        } else if (!realigned || reached()) {
            break;
        }
    }
    return read;
}

} // namespace tovrin::editor
