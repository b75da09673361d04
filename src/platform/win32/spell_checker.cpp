// The Windows spell checking service (ISpellCheckerFactory). Its objects live in the
// multithreaded apartment, kept up for the checker's life, so that any thread without an
// apartment of its own may call them. Systems without the service (Wine) have no checker.

#include "platform/spell_checker.h"

#include "platform/win32/com_ownership.h"
#include "platform/win32/wide_text.h"

#include <array>
#include <cwchar>
#include <memory>
#include <spellcheck.h>
#include <windows.h>

namespace tovrin::platform {
namespace {

// SpellCheckerFactory's class id, which MinGW's spellcheck.h leaves out, and its interface id,
// which MinGW's uuid library lacks.
constexpr CLSID spell_checker_factory_class = {
    0x7ab36653, 0x1796, 0x484b, {0xbd, 0xfa, 0xe7, 0x4f, 0x1d, 0xb7, 0xc1, 0xdc}};
constexpr IID spell_checker_factory_interface = {
    0x8e018a9d, 0x2415, 0x4677, {0xbf, 0x08, 0x79, 0x4e, 0xa6, 0x1f, 0x94, 0xbb}};

// Holds the multithreaded apartment open without making the creating thread enter it. Not
// copyable, since each successful increment must be matched by one decrement.
class MtaUsage {
public:
    MtaUsage() : result_(CoIncrementMTAUsage(&cookie_)) {}
    MtaUsage(const MtaUsage&) = delete;
    MtaUsage& operator=(const MtaUsage&) = delete;
    ~MtaUsage() {
        if (SUCCEEDED(result_)) {
            CoDecrementMTAUsage(cookie_);
        }
    }
    bool usable() const { return SUCCEEDED(result_); }

private:
    // Must stay declared before result_: members are initialised in this order, and the other way
    // round the cookie would be zeroed after CoIncrementMTAUsage had filled it.
    CO_MTA_USAGE_COOKIE cookie_{};
    HRESULT result_;
};

class WindowsChecker final : public SpellChecker {
public:
    WindowsChecker(std::unique_ptr<MtaUsage> mta, win32::ComPtr<ISpellChecker> checker)
        : mta_(std::move(mta)), checker_(std::move(checker)) {}

    // A word counts as correct when the check itself fails, so a failing service leaves text
    // unmarked instead of marking all of it.
    bool is_correct(std::string_view word) override {
        const std::wstring wide = win32::to_wide(word);
        win32::ComPtr<IEnumSpellingError> errors;
        if (FAILED(checker_->Check(wide.c_str(), errors.put())) || errors.get() == nullptr) {
            return true;
        }
        win32::ComPtr<ISpellingError> error;
        // One error is enough to decide. Next answers S_FALSE when the list is empty, which makes
        // the word correct.
        return errors->Next(error.put()) != S_OK;
    }

    // Gives as many suggestions as could be fetched, up to max_spelling_suggestions; a failure
    // midway keeps those already found.
    std::vector<std::string> suggestions(std::string_view word) override {
        const std::wstring wide = win32::to_wide(word);
        std::vector<std::string> found;
        win32::ComPtr<IEnumString> list;
        if (FAILED(checker_->Suggest(wide.c_str(), list.put())) || list.get() == nullptr) {
            return found;
        }
        while (found.size() < max_spelling_suggestions) {
            // A new holder each round, because every string Next hands out is a separate
            // allocation that the caller has to free.
            win32::CoTaskText text;
            ULONG fetched = 0;
            if (list->Next(1, text.put(), &fetched) != S_OK || fetched == 0) {
                break;
            }
            found.push_back(win32::to_utf8(text.get()));
        }
        return found;
    }

    void add_to_dictionary(std::string_view word) override {
        checker_->Add(win32::to_wide(word).c_str());
    }

    // Unlike Add, which puts the word in the user's dictionary, Ignore lasts only for the session.
    void ignore(std::string_view word) override { checker_->Ignore(win32::to_wide(word).c_str()); }

private:
    // Declared first: the checker is released while the apartment still stands.
    std::unique_ptr<MtaUsage> mta_;
    win32::ComPtr<ISpellChecker> checker_;
};

// The user's display languages in their order, then the locale's, then US English.
std::vector<std::wstring> user_languages() {
    std::vector<std::wstring> languages;
    ULONG count = 0;
    ULONG size = 0;
    // The first call, without a buffer, only asks for the size in characters; the second fills a
    // buffer of that size. If either fails, the list goes on with the locale.
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
        std::wstring buffer(size, L'\0');
        if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, buffer.data(), &size)) {
            // The names follow one another, each with its own terminator, and an empty one ends
            // the list: from "de-DE", "fr-FR", "" the step of 5 + 1 characters leads from the
            // first to the second.
            for (const wchar_t* name = buffer.c_str(); *name != L'\0'; name += wcslen(name) + 1) {
                languages.emplace_back(name);
            }
        }
    }
    std::array<wchar_t, LOCALE_NAME_MAX_LENGTH> locale{};
    if (GetUserDefaultLocaleName(locale.data(), static_cast<int>(locale.size())) > 0) {
        // May repeat a display language. That does no harm, as open_system_spell_checker stops at
        // the first one that works.
        languages.emplace_back(locale.data());
    }
    languages.emplace_back(L"en-US");
    return languages;
}

} // namespace

// Returns null when the apartment, the service or a checker for one of the languages cannot be
// had.
std::unique_ptr<SpellChecker> open_system_spell_checker() {
    // Taken before the first COM call, since the calling thread may have no apartment of its own.
    auto mta = std::make_unique<MtaUsage>();
    if (!mta->usable()) {
        return nullptr;
    }
    win32::ComPtr<ISpellCheckerFactory> factory;
    if (FAILED(CoCreateInstance(spell_checker_factory_class, nullptr, CLSCTX_INPROC_SERVER,
                                spell_checker_factory_interface,
                                reinterpret_cast<void**>(factory.put())))) {
        return nullptr;
    }
    for (const std::wstring& language : user_languages()) {
        BOOL supported = FALSE;
        if (FAILED(factory->IsSupported(language.c_str(), &supported)) || !supported) {
            continue;
        }
        win32::ComPtr<ISpellChecker> checker;
        // A language that is reported as supported can still fail here, and then the next one is
        // tried. The apartment is moved away only on the path that returns, so later rounds still
        // have it.
        if (SUCCEEDED(factory->CreateSpellChecker(language.c_str(), checker.put()))) {
            return std::make_unique<WindowsChecker>(std::move(mta), std::move(checker));
        }
    }
    return nullptr;
}

} // namespace tovrin::platform
