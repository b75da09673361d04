#pragma once
// A JSON reader stricter than the library's default: a key repeated within one object
// rejects the whole document, as does anything but white space after the value.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace tovrin {

std::optional<nlohmann::json> parse_strict_json(std::string_view text);

} // namespace tovrin
