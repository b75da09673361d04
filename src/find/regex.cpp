/*
 * Wraps PCRE2: compiles patterns, walks the matches of a text and reads their groups. A compiled
 * pattern is shared by the copies of a Regex, while a Matcher owns the scratch memory the engine
 * writes to, so each thread needs a Matcher of its own. Walking first looks for a literal the
 * pattern requires, which bounds where matches can start, then runs the engine over bounded
 * stretches with a check of the stop flag and deadline before each run. A Match only points into
 * the scratch memory and the subject.
 */
#include "find/regex.h"

#include "find/required_literal.h"

// Must come before pcre2.h, which uses it to map the generic names to the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <array>
#include <pcre2.h>

namespace tovrin::find {
namespace {

// Per start position the engine counts its steps; past this it gives up with an error instead
// of backtracking for minutes.
constexpr std::uint32_t match_limit = 10'000'000;
// Bounds nested backtracking in the interpreter; JIT code ignores it and is held by its stack size
// instead.
constexpr std::uint32_t depth_limit = 1'000'000;
constexpr std::size_t jit_stack_start = 32 * 1024;
constexpr std::size_t jit_stack_max = 4 * 1024 * 1024;
// Start positions tried by one call of the engine, so that the deadline is also checked
// while nothing matches.
constexpr std::size_t start_stretch = 1 << 20;
// The search for a required literal checks the limit between pieces of this many bytes.
constexpr std::size_t literal_piece = 16 << 20;

std::string error_message(int code) {
    std::array<PCRE2_UCHAR, 256> buffer{};
    // A negative result means an unknown code or a message too long for the buffer; both fall back
    // to the fixed text.
    const int length = pcre2_get_error_message(code, buffer.data(), buffer.size());
    if (length <= 0) {
        return "invalid pattern";
    }
    return {reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length)};
}

// Moves at least one byte, then past continuation bytes (10xxxxxx). In "aé", 1 leads to 3. From
// the end of the subject it gives size + 1, which ends the loop in for_each.
std::size_t next_char_start(std::string_view subject, std::size_t at) {
    ++at;
    while (at < subject.size() && (static_cast<unsigned char>(subject[at]) & 0xC0) == 0x80) {
        ++at;
    }
    return at;
}

std::optional<std::string> limit_reached(const SearchLimit& until) {
    // The stop flag is tested first, so a search that is both stopped and late reports that it was
    // stopped.
    if (until.stop && until.stop->load(std::memory_order_relaxed)) {
        return std::string(search_stopped_text);
    }
    if (std::chrono::steady_clock::now() > until.deadline) {
        return std::string(search_too_slow_text);
    }
    return std::nullopt;
}

// Where the literal last starts in the subject, looked for from the end.
std::expected<std::optional<std::size_t>, std::string>
last_required(const RequiredLiteral& literal, std::string_view subject, const SearchLimit& until) {
    const std::size_t n = literal.text.size();
    for (std::size_t end = subject.size(); end >= n;) {
        if (auto reached = limit_reached(until)) {
            return std::unexpected(std::move(*reached));
        }
        // The piece holds the starts [start, end - n].
        const std::size_t start = end - n > literal_piece ? end - n - literal_piece : 0;
        if (const auto found = last_occurrence(literal, subject.substr(start, end - start))) {
            return start + *found;
        }
        if (start == 0) {
            break;
        }
        // The next piece overlaps this one by n - 1 bytes, so a literal across the border is not
        // missed. With n = 3 and start = 100, end becomes 102 and the highest start tried next is
        // 99.
        end = start + n - 1;
    }
    return std::nullopt;
}

} // namespace

// Held through a shared pointer, so the engine's code is freed when the last copy of the Regex
// goes.
struct Regex::Compiled {
    struct Free {
        void operator()(pcre2_code* code) const { pcre2_code_free(code); }
    };
    std::unique_ptr<pcre2_code, Free> code;
    // Matches start at or before this literal's last occurrence.
    std::optional<RequiredLiteral> required;
};

std::expected<Regex, std::string> Regex::compile(std::string_view pattern, bool match_case,
                                                 std::size_t size_limit) {
    std::unique_ptr<pcre2_compile_context, decltype(&pcre2_compile_context_free)> context(
        pcre2_compile_context_create(nullptr), &pcre2_compile_context_free);
    // Only a line feed ends a line for ^, $ and the dot; a carriage return is an ordinary
    // character.
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
    // UCP makes \b and \w follow Unicode, which whole-word queries rely on. USE_OFFSET_LIMIT has
    // to be set at compile time, or the engine rejects the offset limits for_each sets.
    std::uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MULTILINE | PCRE2_USE_OFFSET_LIMIT;
    // The empty line after a final line feed is a line too.
    options |= PCRE2_ALT_CIRCUMFLEX;
    if (!match_case) {
        options |= PCRE2_CASELESS;
    }
    int error = 0;
    PCRE2_SIZE error_offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     options, &error, &error_offset, context.get());
    if (code == nullptr) {
        return std::unexpected(error_message(error));
    }
    auto compiled = std::make_shared<Compiled>();
    // Ownership passes before the size check, so returning early there still frees the code.
    compiled->code.reset(code);
    compiled->required = required_literal(pattern, match_case);
    std::size_t size = 0;
    // This size leaves out JIT code, which is made only after the check, so a pattern over the
    // limit costs no JIT compilation. A size equal to the limit is accepted.
    pcre2_pattern_info(code, PCRE2_INFO_SIZE, &size);
    if (size > size_limit) {
        return std::unexpected("Compiled regex exceeds size limit of " +
                               std::to_string(size_limit) + " bytes.");
    }
    // Without a JIT on this platform the interpreter runs the same pattern.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    return Regex(std::move(compiled));
}

std::optional<std::uint32_t> Regex::group_number(std::string_view name) const {
    // The engine wants a zero-terminated name, which a string_view does not promise.
    const std::string terminated(name);
    const int number = pcre2_substring_number_from_name(
        compiled_->code.get(), reinterpret_cast<PCRE2_SPTR>(terminated.c_str()));
    // Negative for an unknown name, and also for one that several groups share.
    if (number < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(number);
}

ByteRange Match::range() const {
    return {text::ByteOffset(ovector_[0]), text::ByteOffset(ovector_[1])};
}

std::optional<std::string_view> Match::group(std::uint32_t number) const {
    // A group that took no part in the match gives nothing, while one that matched empty text
    // gives an empty view. Group 2 has its offsets in ovector_[4] and ovector_[5].
    if (number >= pairs_ || ovector_[2 * number] == PCRE2_UNSET) {
        return std::nullopt;
    }
    const std::size_t start = ovector_[2 * number];
    return subject_.substr(start, ovector_[2 * number + 1] - start);
}

std::optional<std::string_view> Match::named_group(std::string_view name) const {
    const std::optional<std::uint32_t> number = regex_.group_number(name);
    if (!number) {
        return std::nullopt;
    }
    return group(*number);
}

// Allocated once per Matcher and reused by each run, so a new run overwrites the offsets of the
// previous match.
struct Matcher::Scratch {
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data{
        nullptr, &pcre2_match_data_free};
    std::unique_ptr<pcre2_match_context, decltype(&pcre2_match_context_free)> context{
        pcre2_match_context_create(nullptr), &pcre2_match_context_free};
    std::unique_ptr<pcre2_jit_stack, decltype(&pcre2_jit_stack_free)> jit_stack{
        pcre2_jit_stack_create(jit_stack_start, jit_stack_max, nullptr), &pcre2_jit_stack_free};

    // The engine's answer at `start`: the number of pairs set, or its error code.
    int run(const pcre2_code* code, std::string_view subject, std::size_t start,
            std::uint32_t options) {
        // Skips the engine's check of the whole subject at each call. The subject must therefore
        // be valid UTF-8 and start must lie on a character boundary; otherwise the behaviour is
        // undefined.
        return pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(),
                           start, options | PCRE2_NO_UTF_CHECK, data.get(), context.get());
    }
};

Matcher::Matcher(Regex regex) : regex_(std::move(regex)), scratch_(std::make_unique<Scratch>()) {
    const pcre2_code* code = regex_.compiled().code.get();
    // Made from the pattern so that there is a pair of offsets for each of its groups.
    scratch_->data.reset(pcre2_match_data_create_from_pattern(code, nullptr));
    pcre2_set_match_limit(scratch_->context.get(), match_limit);
    pcre2_set_depth_limit(scratch_->context.get(), depth_limit);
    // With a null callback the last argument is the stack itself, which must outlive its use by
    // the context and serve one thread at a time.
    pcre2_jit_stack_assign(scratch_->context.get(), nullptr, scratch_->jit_stack.get());
}

// Defined here, where Scratch is complete, because the unique pointer needs its full type to
// delete it.
Matcher::~Matcher() = default;
Matcher::Matcher(Matcher&&) noexcept = default;
Matcher& Matcher::operator=(Matcher&&) noexcept = default;

// Reports matches in ascending order without overlap until the callback returns false, which
// counts as success. An error can come after some matches were already reported, so callers must
// drop what they collected.
std::expected<void, std::string>
Matcher::for_each(std::string_view subject, SearchLimit until,
                  const std::function<bool(const Match&)>& on_match) {
    const pcre2_code* code = regex_.compiled().code.get();
    pcre2_match_context* context = scratch_->context.get();
    const std::size_t* ovector = pcre2_get_ovector_pointer(scratch_->data.get());
    // The last position a match may start at.
    std::size_t last_start = subject.size();
    if (const std::optional<RequiredLiteral>& required = regex_.compiled().required) {
        const auto found = last_required(*required, subject, until);
        if (!found) {
            return std::unexpected(found.error());
        }
        // Without the required literal nothing can match, so the engine is not run at all.
        if (!*found) {
            return {};
        }
        // If the literal last occurs at byte 400 of a million, only starts 0 to 400 are tried.
        last_start = **found;
    }
    std::size_t start = 0;
    std::optional<std::size_t> last_end;
    // Inclusive, so that an empty match at the very end of the text, or in an empty text, is
    // found.
    while (start <= last_start) {
        if (auto reached = limit_reached(until)) {
            return std::unexpected(std::move(*reached));
        }
        // Matches may run past the stretch; only their starts are bounded.
        const bool last_stretch = last_start - start <= start_stretch;
        // In ASCII text with last_start at 3,000,000 the stretches begin at 0, 1,048,576 and
        // 2,097,152, the third being the last. If a character straddles the border, the end moves
        // to the next one, so the engine never starts inside a character.
        const std::size_t stretch_end =
            last_stretch ? last_start : next_char_start(subject, start + start_stretch - 1);
        // The limit is the last start allowed, itself included, hence the - 1: stretch_end belongs
        // to the next stretch.
        pcre2_set_offset_limit(context, !last_stretch                 ? stretch_end - 1
                                        : last_start < subject.size() ? last_start
                                                                      : PCRE2_UNSET);
        const int result = scratch_->run(code, subject, start, 0);
        if (result == PCRE2_ERROR_NOMATCH) {
            if (last_stretch) {
                break;
            }
            start = stretch_end;
            continue;
        }
        // The engine giving up on one start position is reported in the same words as a missed
        // deadline.
        if (result == PCRE2_ERROR_MATCHLIMIT || result == PCRE2_ERROR_DEPTHLIMIT ||
            result == PCRE2_ERROR_HEAPLIMIT || result == PCRE2_ERROR_JIT_STACKLIMIT) {
            return std::unexpected(std::string(search_too_slow_text));
        }
        if (result < 0) {
            return std::unexpected(error_message(result));
        }
        const std::size_t match_start = ovector[0];
        const std::size_t match_end = ovector[1];
        const bool empty = match_start == match_end;
        // Drops an empty match right behind the previous one. For a* in "baac" the matches are
        // 0-0, 1-3 and 4-4; the empty one at 3 is skipped because the last match ended there.
        if (empty && last_end == match_start) {
            start = next_char_start(subject, match_start);
            continue;
        }
        const Match match(regex_, subject, ovector, pcre2_get_ovector_count(scratch_->data.get()));
        // The match must not be kept after the callback, since the next run overwrites its
        // offsets.
        if (!on_match(match)) {
            break;
        }
        last_end = match_end;
        // The same empty match would come back at its own end.
        start = empty ? next_char_start(subject, match_end) : match_end;
    }
    pcre2_set_offset_limit(context, PCRE2_UNSET);
    return {};
}

// Tries a match beginning exactly at the given byte. The whole subject is passed, so \b and
// lookbehind see the text before it. When nothing matches or the engine fails, the callback is not
// called.
void Matcher::match_at(std::string_view subject, text::ByteOffset at,
                       const std::function<void(const Match&)>& use) {
    // An earlier for_each that ended in an error may have left its limit set, which could rule out
    // this position.
    pcre2_set_offset_limit(scratch_->context.get(), PCRE2_UNSET);
    const int result =
        scratch_->run(regex_.compiled().code.get(), subject, at.value, PCRE2_ANCHORED);
    if (result > 0) {
        use(Match(regex_, subject, pcre2_get_ovector_pointer(scratch_->data.get()),
                  pcre2_get_ovector_count(scratch_->data.get())));
    }
}

} // namespace tovrin::find
