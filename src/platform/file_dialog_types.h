#pragma once
// The file types both file dialogs offer, in this order, and the extension a save gets when
// the name typed has none.

#include <string_view>

namespace tovrin::platform {

inline constexpr std::string_view text_documents_type = "Text documents";
inline constexpr std::string_view all_files_type = "All files";
inline constexpr std::string_view default_extension = "txt";

} // namespace tovrin::platform
