#pragma once
// Spell checking of the text on screen without the window waiting for it. The editor asks,
// row by row, which words there are misspelled; the answer comes from a cache of words
// already checked, and the words it lacks go to a worker at the end of the frame, with the
// words of a margin around what was asked, whose answer wakes the window. Only words that
// were on screen or in that margin are ever checked. The cache holds words, not places, so
// an edit needs nothing forgotten: the next frame finds the words where they now are. What a
// frame found for each row is kept for the next (kept_marks), so a frame reads the text only
// where it or the cache changed.

#include "platform/spell_checker.h"
#include "platform/worker.h"
#include "spell/kept_marks.h"
#include "text/char_range.h"
#include "text/text_buffer.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tovrin::spell {

// Opens the system's checker; nothing when it has none. Runs on the first worker.
using OpenChecker = std::function<std::unique_ptr<platform::SpellChecker>()>;

// Characters beyond those asked about whose words are checked too: the rows just above and
// below the screen, and the text just beside a long line's visible part.
inline constexpr text::CharDelta spelling_margin{1024};
// A cache that grows past this many words starts over.
inline constexpr std::size_t max_cached_words = 1 << 18;

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

class SpellSession {
public:
    // Empty `open`: no checking at all. `wake` runs on a worker once its answer is there.
    SpellSession(OpenChecker open, std::function<void()> wake);

    // False when there is no checker, or none could be opened: nothing is marked then.
    bool available() const { return available_; }

    // Starts a frame over the text `shown` names. Takes the worker's answer if it came; what
    // the last frame asked for and could not send is dropped, as the screen may have moved on.
    void begin_frame(const ShownText& shown);
    // The misspelled words that overlap [from, to) of `text`, in order. Unchecked words there
    // are asked about at the end of the frame.
    std::vector<text::CharRange> misspelled(const text::TextBuffer& text, text::CharIndex from,
                                            text::CharIndex to);
    // Asks about the margin around everything asked this frame, and sends what the frame
    // asked for to a worker unless one is still checking.
    void end_frame(const text::TextBuffer& text);
    // What the cache says of the words overlapping [from, to) now, outside the frame's
    // asking: the misspelled ones, unchecked words left alone.
    std::vector<text::CharRange> known_misspellings(const text::TextBuffer& text,
                                                    text::CharIndex from, text::CharIndex to) const;

    // A worker is checking words.
    bool checking() const { return worker_.has_value(); }
    // What the cache says: nothing for a word not checked yet.
    std::optional<bool> known(std::string_view word) const;
    // The checker's suggestions for a word, best first, at most `most`: asked on this thread
    // (a right-click waits for one word), none before a worker has opened the checker.
    std::vector<std::string> suggestions(std::string_view word, std::size_t most);
    // Both count as correct from now on; the checker learns it on the next worker.
    void add_to_dictionary(std::string_view word);
    void ignore(std::string_view word);

    struct Answer {
        bool available = true;
        std::vector<std::pair<std::string, bool>> words;
    };

private:
    enum class Teach : std::uint8_t { Add, Ignore };
    // The checker, opened by the first worker and used by one worker at a time.
    struct Backend {
        std::mutex mutex;
        OpenChecker open;
        bool opened = false;
        std::unique_ptr<platform::SpellChecker> checker;
    };

    // The cache's misspelled words overlapping [from, to) into `misspelled` and the words it
    // lacks, not asked about yet, into `unknown`, either left out when null. True when some
    // word there is not in the cache.
    bool read(const text::TextBuffer& text, text::CharIndex from, text::CharIndex to,
              std::vector<text::CharRange>* misspelled,
              std::unordered_set<std::string, StringHash, std::equal_to<>>* unknown) const;
    // Sends the words wanted and the lessons to a worker unless one is still checking.
    void send_wanted();
    void teach(std::string_view word, Teach how);

    std::shared_ptr<Backend> backend_;
    std::function<void()> wake_;
    bool available_;
    std::unordered_map<std::string, bool, StringHash, std::equal_to<>> cache_;
    std::unordered_set<std::string, StringHash, std::equal_to<>> wanted_;
    std::unordered_set<std::string, StringHash, std::equal_to<>> in_flight_;
    std::vector<std::pair<std::string, Teach>> lessons_;
    std::optional<platform::Worker<Answer>> worker_;
    // The stretch asked about this frame.
    std::optional<text::CharRange> asked_;
    KeptMarks kept_;
};

} // namespace tovrin::spell
