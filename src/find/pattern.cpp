#include "find/pattern.h"

namespace tovrin::find {
namespace {

bool is_ascii_alphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The last line of the engine's description, trimmed.
std::string last_line(std::string_view description) {
    while (!description.empty() && is_blank(description.back())) {
        description.remove_suffix(1);
    }
    if (const std::size_t newline = description.rfind('\n'); newline != std::string_view::npos) {
        description.remove_prefix(newline + 1);
    }
    while (!description.empty() && is_blank(description.front())) {
        description.remove_prefix(1);
    }
    return description.empty() ? "invalid pattern" : std::string(description);
}

} // namespace

// A backslash before an ASCII character that is neither a letter nor a digit always stands for
// that character; everything else is literal already.
std::string escape_literal(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size() * 2);
    for (const char c : text) {
        const bool ascii = static_cast<unsigned char>(c) < 0x80;
        if (ascii && !is_ascii_alphanumeric(c) && c != ' ') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

std::expected<Regex, std::string> build_pattern(std::string_view query, SearchOptions options) {
    if (query.empty()) {
        return std::unexpected(std::string());
    }
    std::string pattern = options.regex ? std::string(query) : escape_literal(query);
    if (options.whole_word) {
        pattern = "\\b(?:" + pattern + ")\\b";
    }
    std::expected<Regex, std::string> compiled = Regex::compile(pattern, options.match_case);
    if (!compiled) {
        return std::unexpected(last_line(compiled.error()));
    }
    return compiled;
}

} // namespace tovrin::find
