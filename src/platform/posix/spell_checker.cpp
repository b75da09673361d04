// Enchant 2 over the installed dictionaries (hunspell's on Debian).

#include "platform/spell_checker.h"

#include "platform/platform.h"

#include <array>
#include <enchant.h>

namespace tovrin::platform {
namespace {

struct BrokerFree {
    void operator()(EnchantBroker* broker) const { enchant_broker_free(broker); }
};
using Broker = std::unique_ptr<EnchantBroker, BrokerFree>;

// Owns the broker and one dictionary requested from it; dict_ is a raw pointer that must be given
// back through that same broker.
class EnchantChecker final : public SpellChecker {
public:
    EnchantChecker(Broker broker, EnchantDict* dict) : broker_(std::move(broker)), dict_(dict) {}
    EnchantChecker(const EnchantChecker&) = delete;
    EnchantChecker& operator=(const EnchantChecker&) = delete;
    // The body runs before broker_ is destroyed, so the dictionary goes back while its broker
    // still exists.
    ~EnchantChecker() override { enchant_broker_free_dict(broker_.get(), dict_); }

    bool is_correct(std::string_view word) override {
        // An error (below 0) marks nothing.
        return enchant_dict_check(dict_, word.data(), static_cast<ssize_t>(word.size())) <= 0;
    }

    std::vector<std::string> suggestions(std::string_view word) override {
        std::size_t count = 0;
        char** list =
            enchant_dict_suggest(dict_, word.data(), static_cast<ssize_t>(word.size()), &count);
        std::vector<std::string> found;
        // Copies the strings because the list is freed below; a null list leaves count at 0 and
        // the loop is skipped.
        for (std::size_t i = 0; i < count && found.size() < max_spelling_suggestions; ++i) {
            found.emplace_back(list[i]);
        }
        if (list != nullptr) {
            enchant_dict_free_string_list(dict_, list);
        }
        return found;
    }

    void add_to_dictionary(std::string_view word) override {
        enchant_dict_add(dict_, word.data(), static_cast<ssize_t>(word.size()));
    }

    // The session list lives in memory only, unlike the stored word list that add_to_dictionary
    // writes to.
    void ignore(std::string_view word) override {
        enchant_dict_add_to_session(dict_, word.data(), static_cast<ssize_t>(word.size()));
    }

private:
    Broker broker_;
    EnchantDict* dict_;
};

// The locale that names the language of messages, in the order POSIX gives them precedence.
std::optional<std::string> locale_language() {
    // The first variable that is set and not empty decides alone: LC_ALL=C with LANG=de_DE.UTF-8
    // gives nothing, and LANG is not consulted.
    for (const std::string_view name : std::array{"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const std::optional<std::string> value = env(name); value && !value->empty()) {
            return language_of_locale(*value);
        }
    }
    return std::nullopt;
}

} // namespace

std::unique_ptr<SpellChecker> open_system_spell_checker() {
    Broker broker(enchant_broker_init());
    if (!broker) {
        return nullptr;
    }
    std::vector<std::string> tags;
    // Tags run from most to least specific: "de_AT.UTF-8" yields "de_AT", "de", then "en_US". A
    // repeated "en_US" only costs a second lookup.
    if (const std::optional<std::string> language = locale_language()) {
        tags.push_back(*language);
        if (const std::size_t region = language->find('_'); region != std::string::npos) {
            tags.push_back(language->substr(0, region));
        }
    }
    tags.emplace_back("en_US");
    for (const std::string& tag : tags) {
        if (enchant_broker_dict_exists(broker.get(), tag.c_str()) == 0) {
            continue;
        }
        // A dictionary that exists may still fail to load; the null result then moves on to the
        // next tag.
        if (EnchantDict* dict = enchant_broker_request_dict(broker.get(), tag.c_str())) {
            // Moving the broker transfers only the pointer, so dict stays valid under its new
            // owner.
            return std::make_unique<EnchantChecker>(std::move(broker), dict);
        }
    }
    return nullptr;
}

} // namespace tovrin::platform
