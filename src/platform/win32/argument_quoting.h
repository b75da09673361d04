#pragma once
// Building a command line that CommandLineToArgvW and the C runtime split back into exactly
// the arguments given.

#include <span>
#include <string>
#include <string_view>

namespace tovrin::platform::win32 {

// One argument: as it is when it needs no quotes, else in quotes with backslashes doubled
// where they precede a quote (escaped or the closing one) and quotes escaped.
std::wstring quote_argument(std::wstring_view argument);

// The program in quotes (the first element is split without escapes), then each argument.
std::wstring build_command_line(std::wstring_view program, std::span<const std::wstring> arguments);

} // namespace tovrin::platform::win32
