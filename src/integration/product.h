#pragma once
// What the program says about itself to the system it is installed on.

#include <string_view>

namespace tovrin::integration {

inline constexpr std::string_view product_name = "Tovrin Notepad";
inline constexpr std::string_view product_version = "1.0.0";
inline constexpr std::string_view product_description =
    "Fast, lightweight notepad. No AI, no account, no bloat.";
// The web site: the uninstall entry's link, the About page's, and where updates come from.
inline constexpr std::string_view product_website = "https://tovrinnotepad.org";

} // namespace tovrin::integration
