/*
 * Turns the typed replacement into the text that goes in for one match. A Replacement unescapes
 * the text once, when it is built in regex mode, and each append() then fills in the groups of the
 * match it is given; in plain mode append() copies the typed text. Backslashes are dealt with
 * before dollar signs and do not protect them: \$1 gives a backslash followed by the text of group
 * 1.
 */
#include "find/replacement.h"

#include <algorithm>

namespace tovrin::find {
namespace {

bool is_name_char(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// A name made of digits alone is a group number; one other character makes the whole of it a name.
// So $10 means group 10, and group 1 followed by a zero has to be written ${1}0.
std::optional<std::string_view> group_by_name(const Match& match, std::string_view name) {
    std::uint32_t number = 0;
    for (const char c : name) {
        if (c < '0' || c > '9') {
            return match.named_group(name);
        }
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
        // Checked after each digit, so the number never gets beyond 655359 and cannot overflow,
        // however many digits were typed.
        if (number > 65535) {
            return std::nullopt;
        }
    }
    return match.group(number);
}

} // namespace

std::string unescape_replacement(std::string_view typed) {
    std::string out;
    out.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (typed[i] != '\\' || i + 1 == typed.size()) {
            out += typed[i];
            continue;
        }
        switch (typed[i + 1]) {
        case 'n':
            out += '\n';
            ++i;
            break;
        case 't':
            out += '\t';
            ++i;
            break;
        case '\\':
            out += '\\';
            ++i;
            break;
        // Only the backslash is written and i stays on it, so the next round copies the character
        // after it: \d stays \d.
        default:
            out += '\\';
            break;
        }
    }
    return out;
}

void expand_groups(std::string_view replacement_template, const Match& match, std::string& out) {
    const std::string_view t = replacement_template;
    std::size_t i = 0;
    while (i < t.size()) {
        const std::size_t dollar = t.find('$', i);
        out.append(t.substr(i, dollar == std::string_view::npos ? t.size() - i : dollar - i));
        if (dollar == std::string_view::npos) {
            return;
        }
        i = dollar + 1;
        if (i < t.size() && t[i] == '$') {
            out += '$';
            ++i;
            continue;
        }
        std::string_view name;
        if (i < t.size() && t[i] == '{') {
            const std::size_t close = t.find('}', i + 1);
            const std::string_view braced = close == std::string_view::npos
                                                ? std::string_view()
                                                : t.substr(i + 1, close - i - 1);
            // An unclosed, empty or otherwise unusable brace leaves name empty and i on the brace.
            // The dollar sign is then written below and the rest follows as plain text, so ${a-b}
            // comes out unchanged.
            if (close != std::string_view::npos && !braced.empty() &&
                std::ranges::all_of(braced, is_name_char)) {
                name = braced;
                i = close + 1;
            }
        } else {
            // Takes the longest run of name characters, so $1st asks for a group named "1st" and
            // not for group 1.
            std::size_t end = i;
            while (end < t.size() && is_name_char(t[end])) {
                ++end;
            }
            name = t.substr(i, end - i);
            i = end;
        }
        if (name.empty()) {
            out += '$';
            continue;
        }
        if (const std::optional<std::string_view> group = group_by_name(match, name)) {
            out.append(*group);
        }
    }
}

Replacement::Replacement(std::string_view typed, bool regex)
    : text_(regex ? unescape_replacement(typed) : std::string(typed)), expand_(regex) {}

void Replacement::append(const Match& match, std::string& out) const {
    if (expand_) {
        expand_groups(text_, match, out);
    } else {
        out.append(text_);
    }
}

} // namespace tovrin::find
