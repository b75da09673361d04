/*
 * Finds misspelled words for the frames of a window without running the checker on the window's
 * thread. A frame calls begin_frame, which takes in a finished worker's answers, then misspelled
 * for its rows, then end_frame. Reading a row looks its words up in the cache and collects unknown
 * ones in wanted_; end_frame adds the margins around the rows and hands the collected words to a
 * worker. Only one worker runs at a time, and its answers reach the cache in a later begin_frame.
 */
#include "spell/spell_session.h"

#include "spell/words.h"

#include <algorithm>

namespace tovrin::spell {
namespace {

// Characters read beyond each end of a stretch asked about, so that the words it cuts are
// read whole.
constexpr text::CharDelta word_reach{longest_word + 1};

} // namespace

// The backend is shared with the worker's task, so it outlives the session if a worker is still
// running. Without an opener the session is unavailable from the start.
SpellSession::SpellSession(OpenChecker open, std::function<void()> wake)
    : backend_(std::make_shared<Backend>()), wake_(std::move(wake)),
      available_(static_cast<bool>(open)) {
    backend_->open = std::move(open);
}

void SpellSession::begin_frame(const ShownText& shown) {
    wanted_.clear();
    asked_.reset();
    kept_.begin_frame(shown, word_reach);
    if (!worker_) {
        return;
    }
    std::optional<Answer> answer = platform::take(worker_, Answer{});
    if (!answer) {
        return;
    }
    // Stretches that held unchecked words are dropped, so this frame reads them against the
    // answers added below.
    kept_.answered();
    in_flight_.clear();
    // Once a worker reports no checker, this stays false and the session asks for nothing more.
    available_ = available_ && answer->available;
    // The cache is emptied as a whole when the answers would take it over the limit. Kept marks go
    // with it, so that the words on show are read and asked about again.
    if (cache_.size() + answer->words.size() > max_cached_words) {
        cache_.clear();
        kept_.forget();
    }
    for (auto& [word, correct] : answer->words) {
        // An existing entry wins: a word taught while its check was under way stays correct
        // despite the older answer, unless the cache has just been emptied.
        cache_.try_emplace(std::move(word), correct);
    }
}

std::vector<text::CharRange> SpellSession::misspelled(const text::TextBuffer& text,
                                                      text::CharIndex from, text::CharIndex to) {
    std::vector<text::CharRange> found;
    if (!available_ || !(from < to)) {
        return found;
    }
    // Grows to span everything asked for in this frame; end_frame puts its margins around it.
    asked_ = asked_ ? text::CharRange{std::min(asked_->start, from), std::max(asked_->end, to)}
                    : text::CharRange{from, to};
    const text::CharRange row{from, to};
    StretchMarks read_now;
    const StretchMarks* kept = kept_.row(row);
    if (kept == nullptr) {
        read_now.unchecked = read(text, from, to, &read_now.marks, &wanted_);
        kept = &read_now;
    }
    found = kept->marks;
    // kept may point into the last frame. Recording adds to the current one, so the pointer stays
    // valid.
    kept_.record_row(row, *kept);
    return found;
}

// Reports from the cache alone: words not checked yet are left out and are not queued for a
// worker.
std::vector<text::CharRange> SpellSession::known_misspellings(const text::TextBuffer& text,
                                                              text::CharIndex from,
                                                              text::CharIndex to) const {
    std::vector<text::CharRange> found;
    if (available_ && from < to) {
        read(text, from, to, &found, nullptr);
    }
    return found;
}

// Returns whether a word was missing from the cache, including words already with a worker. Either
// output may be null when the caller has no use for it.
bool SpellSession::read(
    const text::TextBuffer& text, text::CharIndex from, text::CharIndex to,
    std::vector<text::CharRange>* misspelled,
    std::unordered_set<std::string, StringHash, std::equal_to<>>* unknown) const {
    bool unchecked = false;
    const text::CharIndex end_of_text = text.char_count();
    // Compares distances so that the start never falls before the text: with a reach of 10, from 4
    // gives 0 and from 25 gives 15. The end is limited in the same way.
    const text::CharIndex start =
        from - text::CharIndex() > word_reach ? from - word_reach : text::CharIndex();
    const text::CharIndex end = end_of_text - to > word_reach ? to + word_reach : end_of_text;
    const std::string slice = text.slice(start, end);
    for (const Word& word :
         words_to_check(slice, start, start > text::CharIndex(), end < end_of_text)) {
        if (const auto cached = cache_.find(word.text); cached != cache_.end()) {
            // Words read only because of the reach are not reported: a word at 5 to 9 does not
            // overlap a stretch from 9 to 20.
            if (misspelled != nullptr && !cached->second && word.range.start < to &&
                from < word.range.end) {
                misspelled->push_back(word.range);
            }
        } else {
            unchecked = true;
            // A word in flight still makes the stretch unchecked, but is not asked about twice.
            if (unknown != nullptr && !in_flight_.contains(word.text) &&
                !unknown->contains(word.text)) {
                unknown->emplace(word.text);
            }
        }
    }
    return unchecked;
}

// Checks the text just above and below the rows ahead of time, so that scrolling a little finds
// its words already known.
void SpellSession::end_frame(const text::TextBuffer& text) {
    if (!available_) {
        return;
    }
    if (asked_) {
        const text::CharIndex end_of_text = text.char_count();
        const text::CharIndex above = asked_->start - text::CharIndex() > spelling_margin
                                          ? asked_->start - spelling_margin
                                          : text::CharIndex();
        const text::CharIndex below = end_of_text - asked_->end > spelling_margin
                                          ? asked_->end + spelling_margin
                                          : end_of_text;
        for (const text::CharRange margin :
             {text::CharRange{above, asked_->start}, text::CharRange{asked_->end, below}}) {
            if (margin.start < margin.end) {
                const StretchMarks* kept = kept_.margin(margin);
                kept_.record_margin(margin, kept != nullptr ? kept->unchecked
                                                            : read(text, margin.start, margin.end,
                                                                   nullptr, &wanted_));
            }
        }
    }
    // Comes before the frame is closed: wanted_ empties only if a worker starts. Otherwise the
    // frame counts as incomplete, and the next one reads its stretches again to collect the words.
    send_wanted();
    kept_.end_frame(wanted_.empty());
}

void SpellSession::send_wanted() {
    if (worker_ || (wanted_.empty() && lessons_.empty())) {
        return;
    }
    // Words and lessons are copied, because the originals are still needed if no thread can be
    // started.
    auto work = [backend = backend_,
                 words = std::vector<std::string>(wanted_.begin(), wanted_.end()),
                 lessons = lessons_] {
        const std::lock_guard lock(backend->mutex);
        if (!backend->opened) {
            // Set before opening, so that an attempt that fails is not repeated by later workers.
            backend->opened = true;
            backend->checker = backend->open();
        }
        Answer answer;
        if (!backend->checker) {
            answer.available = false;
            return answer;
        }
        // Lessons come first, so that the words of the same batch are judged with them applied.
        for (const auto& [word, how] : lessons) {
            if (how == Teach::Add) {
                backend->checker->add_to_dictionary(word);
            } else {
                backend->checker->ignore(word);
            }
        }
        for (const std::string& word : words) {
            answer.words.emplace_back(word, backend->checker->is_correct(word));
        }
        return answer;
    };
    // Any failure of the work is answered as unavailable, which begin_frame then makes permanent.
    worker_ = platform::start_worker<Answer>(
        std::move(work), [](const std::string&) { return Answer{.available = false, .words = {}}; },
        {.wake = wake_});
    if (worker_) {
        // The words' nodes move over as they are, with no copy on the window's thread.
        in_flight_.merge(wanted_);
        wanted_.clear();
        lessons_.clear();
    }
}

std::optional<bool> SpellSession::known(std::string_view word) const {
    if (const auto found = cache_.find(word); found != cache_.end()) {
        return found->second;
    }
    return std::nullopt;
}

// Waits while a worker holds the backend. Gives nothing until a worker has opened the checker, as
// it does not open one itself.
std::vector<std::string> SpellSession::suggestions(std::string_view word, std::size_t most) {
    const std::lock_guard lock(backend_->mutex);
    if (!backend_->checker) {
        return {};
    }
    std::vector<std::string> found = backend_->checker->suggestions(word);
    if (found.size() > most) {
        found.resize(most);
    }
    return found;
}

void SpellSession::add_to_dictionary(std::string_view word) {
    teach(word, Teach::Add);
}

void SpellSession::ignore(std::string_view word) {
    teach(word, Teach::Ignore);
}

// The cache entry makes the word correct at once; the checker itself learns of it from the next
// worker, and until one starts the lesson stays queued.
void SpellSession::teach(std::string_view word, Teach how) {
    kept_.forget();
    cache_.insert_or_assign(std::string(word), true);
    lessons_.emplace_back(std::string(word), how);
}

} // namespace tovrin::spell
