#include "persist/strict_json.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace tovrin::persist {
namespace {

using Json = nlohmann::json;

// Walks the text for the parser and leaves the offset it has reached where the builder can
// read it: the parser reports no place for a repeated key, the builder must find it itself.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, const char** reached) : at_(at), reached_(reached) {}
    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        ++at_;
        *reached_ = at_;
        return *this;
    }
    friend bool operator==(const CountingIterator& a, const CountingIterator& b) {
        return a.at_ == b.at_;
    }

private:
    const char* at_;
    const char** reached_;
};

// Builds the document from the parser's events; the library's own builder lets a later
// duplicate overwrite the earlier value without telling.
class DocumentBuilder {
public:
    explicit DocumentBuilder(const char* const* reached) : reached_(reached) {}

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(Json::number_integer_t value) { return add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return add(value); }
    bool string(Json::string_t& value) { return add(std::move(value)); }
    bool binary(Json::binary_t& value) { return add(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(Json::string_t& key) {
        if (open_values_.back()->contains(key)) {
            error_ = {"duplicate member \"" + key + "\"", offset_reached()};
            return false;
        }
        key_ = std::move(key);
        return true;
    }
    bool end_object() { return close(); }

    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // The library's text names its own place ("parse error at line 1, column 5: ..."):
        // only what follows it is kept, the place is added in this reader's own form.
        const std::string_view text = error.what();
        const auto reason = text.find(": ");
        error_ = {std::string(reason == std::string_view::npos ? text : text.substr(reason + 2)),
                  offset_reached()};
        return false;
    }

    Json take_document() { return std::move(document_); }
    std::pair<std::string, const char*> take_error() { return std::move(error_); }

private:
    // Where a new value goes: the document itself, the end of the open array or the
    // open object under the last key.
    Json& place(Json value) {
        if (open_values_.empty()) {
            document_ = std::move(value);
            return document_;
        }
        Json& parent = *open_values_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return parent.back();
        }
        return parent[key_] = std::move(value);
    }

    bool add(Json value) {
        place(std::move(value));
        return true;
    }

    // The open value's address stays valid: its parent grows only after it is closed.
    bool open(Json value) {
        open_values_.push_back(&place(std::move(value)));
        return true;
    }

    bool close() {
        open_values_.pop_back();
        return true;
    }

    const char* offset_reached() const { return *reached_; }

    const char* const* reached_;
    std::pair<std::string, const char*> error_;
    Json document_;
    std::vector<Json*> open_values_;
    std::string key_;
};

} // namespace

TextPosition text_position(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const auto last_break = before.rfind('\n');
    return {.line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1,
            .column = last_break == std::string_view::npos ? before.size() + 1
                                                           : before.size() - last_break};
}

namespace {

// The place of the last character the reader took: the one it stopped at.
std::size_t last_taken(std::string_view text, const char* reached) {
    const auto taken = static_cast<std::size_t>(reached - text.data());
    return taken == 0 ? 0 : taken - 1;
}

} // namespace

std::expected<nlohmann::json, StrictJsonError> read_strict_json(std::string_view text) {
    const char* reached = text.data();
    DocumentBuilder builder(&reached);
    if (!Json::sax_parse(CountingIterator(text.data(), &reached),
                         CountingIterator(text.data() + text.size(), &reached), &builder,
                         Json::input_format_t::json, true, false)) {
        auto [message, at] = builder.take_error();
        return std::unexpected(
            StrictJsonError{std::move(message), text_position(text, last_taken(text, at))});
    }
    return builder.take_document();
}

std::optional<nlohmann::json> parse_strict_json(std::string_view text) {
    auto document = read_strict_json(text);
    if (!document) {
        return std::nullopt;
    }
    return std::move(*document);
}

} // namespace tovrin::persist
