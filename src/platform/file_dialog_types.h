#pragma once
// The file types both file dialogs offer, in this order, the extension a save gets when the
// name typed has none, and the dialogs' titles.

#include <string_view>

namespace tovrin::platform {

inline constexpr std::string_view text_documents_type = "Text documents";
inline constexpr std::string_view all_files_type = "All files";
inline constexpr std::string_view default_extension = "txt";
inline constexpr std::string_view open_dialog_title = "Open";
inline constexpr std::string_view save_dialog_title = "Save as";

} // namespace tovrin::platform
