#pragma once
// Where the product lives on the web; the About block links to these.

#include "integration/product.h"

#include <string_view>

namespace tovrin::app {

inline constexpr std::string_view product_web_site = integration::product_website;
inline constexpr std::string_view source_repository = "https://github.com/tovrin/tovrin-notepad";
inline constexpr std::string_view support_page = "https://www.patreon.com/tovrin";

} // namespace tovrin::app
