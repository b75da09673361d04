#pragma once
// The regular-expression engine behind find and replace: PCRE2 (8-bit, UTF and Unicode
// properties, multi-line, JIT where the platform has it), so that nothing else sees it.
// Subjects are valid UTF-8; match positions are byte offsets into the subject.

#include "text/units.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::find {

inline constexpr std::size_t compiled_size_limit = 52'428'800;

struct ByteRange {
    text::ByteOffset start;
    text::ByteOffset end;
    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

class Regex {
public:
    // Compiled in multi-line mode, caseless unless `match_case`. The error is the engine's
    // description of what is wrong, one line, or the size limit's text for a pattern that
    // compiles to more than `size_limit` bytes.
    static std::expected<Regex, std::string> compile(std::string_view pattern, bool match_case,
                                                     std::size_t size_limit = compiled_size_limit);

    // The number of a named group, if the pattern has one of that name.
    std::optional<std::uint32_t> group_number(std::string_view name) const;

    struct Compiled;
    const Compiled& compiled() const { return *compiled_; }

private:
    explicit Regex(std::shared_ptr<const Compiled> compiled) : compiled_(std::move(compiled)) {}

    // Shared, so that a copy for a worker costs nothing; a compiled pattern is only read.
    std::shared_ptr<const Compiled> compiled_;
};

// One match and its capture groups, valid during the callback that receives it.
class Match {
public:
    ByteRange range() const;
    // The text of group `number` (0 is the whole match), if it took part in the match.
    std::optional<std::string_view> group(std::uint32_t number) const;
    std::optional<std::string_view> named_group(std::string_view name) const;

private:
    friend class Matcher;
    Match(const Regex& regex, std::string_view subject, const std::size_t* ovector,
          std::uint32_t pairs)
        : regex_(regex), subject_(subject), ovector_(ovector), pairs_(pairs) {}

    const Regex& regex_;
    std::string_view subject_;
    const std::size_t* ovector_;
    std::uint32_t pairs_;
};

// Why a search stopped before the end: the engine's own limits, or the time given to it.
inline constexpr std::string_view search_too_slow_text =
    "The search took too long and was stopped. Try a simpler pattern.";
inline constexpr std::string_view search_stopped_text = "The search was stopped.";

// When a search gives up: at its deadline, or sooner once `stop` is set (a worker whose answer
// nobody waits for any more).
struct SearchLimit {
    SearchLimit(std::chrono::steady_clock::time_point at,
                const std::atomic<bool>* stop_flag = nullptr)
        : deadline(at), stop(stop_flag) {}

    std::chrono::steady_clock::time_point deadline;
    const std::atomic<bool>* stop = nullptr;
};

// Runs one pattern over subjects with the match and depth limits and a SearchLimit, checked
// between matches and between stretches of start positions, so that no pattern runs for long.
class Matcher {
public:
    explicit Matcher(Regex regex);
    ~Matcher();
    Matcher(Matcher&&) noexcept;
    Matcher& operator=(Matcher&&) noexcept;

    // Calls `on_match` for each match from left to right, until it returns false. Matches do
    // not overlap; an empty match right where the previous match ended is left out, so each
    // position yields at most one match. An error when a limit, the deadline or the stop flag
    // ended it.
    std::expected<void, std::string> for_each(std::string_view subject, SearchLimit until,
                                              const std::function<bool(const Match&)>& on_match);

    // The match that starts exactly at `at`, with its groups, passed to `use`.
    void match_at(std::string_view subject, text::ByteOffset at,
                  const std::function<void(const Match&)>& use);

    const Regex& regex() const { return regex_; }

private:
    struct Scratch;
    Regex regex_;
    std::unique_ptr<Scratch> scratch_;
};

} // namespace tovrin::find
