#include "app/files/save_names.h"

#include "platform/platform.h"
#include "text/unicode.h"

#include <string_view>

namespace tovrin::app {
namespace {

constexpr std::string_view not_in_file_names = "\\/:*?\"<>|";

} // namespace

std::string suggested_file_name(const doc::Document& document) {
    if (document.path) {
        return platform::path_to_text(document.path->filename());
    }
    std::string name = document.title();
    std::erase_if(name, [](char c) { return not_in_file_names.find(c) != std::string_view::npos; });
    const std::string_view trimmed = text::unicode::trim_white_space(name);
    return (trimmed.empty() ? std::string("Untitled") : std::string(trimmed)) + ".txt";
}

std::filesystem::path temporary_path_for(const std::filesystem::path& target) {
    std::filesystem::path extension = target.extension();
    std::filesystem::path name = target.stem();
    name += ".";
    if (!extension.empty()) {
        name += extension.native().substr(1);
    }
    name += ".tovrin-tmp";
    return target.parent_path() / name;
}

} // namespace tovrin::app
