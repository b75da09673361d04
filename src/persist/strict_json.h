#pragma once
// A JSON reader stricter than the library's default: a key repeated within one object
// rejects the whole document, as does anything but white space after the value.

#include <cstddef>
#include <expected>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::persist {

// Where in a text a reading went wrong: lines and columns counted from 1, columns in bytes.
struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};

// The place of the character at `offset`.
TextPosition text_position(std::string_view text, std::size_t offset);

// Why a text was refused: the reader's message and the place it stopped at.
struct StrictJsonError {
    std::string message;
    TextPosition position;
};

std::expected<nlohmann::json, StrictJsonError> read_strict_json(std::string_view text);

std::optional<nlohmann::json> parse_strict_json(std::string_view text);

} // namespace tovrin::persist
