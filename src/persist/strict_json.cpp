#include "persist/strict_json.h"

#include <string>
#include <vector>

namespace tovrin {
namespace {

using Json = nlohmann::json;

// Builds the document from the parser's events; the library's own builder lets a later
// duplicate overwrite the earlier value without telling.
class DocumentBuilder {
public:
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
            return false;
        }
        key_ = std::move(key);
        return true;
    }
    bool end_object() { return close(); }

    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

    Json take_document() { return std::move(document_); }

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

    Json document_;
    std::vector<Json*> open_values_;
    std::string key_;
};

} // namespace

std::optional<nlohmann::json> parse_strict_json(std::string_view text) {
    DocumentBuilder builder;
    if (!Json::sax_parse(text, &builder, Json::input_format_t::json, true, false)) {
        return std::nullopt;
    }
    return builder.take_document();
}

} // namespace tovrin
