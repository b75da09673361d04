#pragma once
// A spell checker over a fixed list of correct words, which records every word it is asked
// about; the tests' stand-in for the system's.

#include "platform/spell_checker.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace tovrin::test_support {

class WordListChecker final : public platform::SpellChecker {
public:
    // What the checker was asked, shared with the test after the checker went to a worker.
    struct Log {
        std::mutex mutex;
        std::vector<std::string> asked;
        std::vector<std::string> added;
        bool was_asked(std::string_view word) {
            const std::lock_guard lock(mutex);
            return std::ranges::find(asked, word) != asked.end();
        }
        std::size_t count() {
            const std::lock_guard lock(mutex);
            return asked.size();
        }
    };

    WordListChecker(std::set<std::string, std::less<>> words, std::shared_ptr<Log> log)
        : words_(std::move(words)), log_(std::move(log)) {}

    bool is_correct(std::string_view word) override {
        const std::lock_guard lock(log_->mutex);
        log_->asked.emplace_back(word);
        return words_.contains(word);
    }
    // The listed words with the same letters: "teh" gives "the".
    std::vector<std::string> suggestions(std::string_view word) override {
        std::string letters(word);
        std::ranges::sort(letters);
        std::vector<std::string> found;
        for (const std::string& listed : words_) {
            std::string listed_letters = listed;
            std::ranges::sort(listed_letters);
            if (listed_letters == letters) {
                found.push_back(listed);
            }
        }
        return found;
    }
    void add_to_dictionary(std::string_view word) override {
        const std::lock_guard lock(log_->mutex);
        log_->added.emplace_back(word);
        words_.emplace(word);
    }
    void ignore(std::string_view word) override { words_.emplace(word); }

private:
    std::set<std::string, std::less<>> words_;
    std::shared_ptr<Log> log_;
};

} // namespace tovrin::test_support
