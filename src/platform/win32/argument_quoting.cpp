/*
 * Builds one command line from a program and its arguments; quote_argument counts backslashes and
 * writes them only once the next character shows whether they need doubling.
 */
#include "platform/win32/argument_quoting.h"

namespace tovrin::platform::win32 {

std::wstring quote_argument(std::wstring_view argument) {
    // An empty argument still gets its quotes, or it would vanish from the line.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring_view::npos) {
        return std::wstring(argument);
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') {
            // One backslash before a quote becomes 2 * 1 + 1 = 3, read back as one backslash and a
            // literal quote.
            quoted.append(backslashes * 2 + 1, L'\\');
        } else {
            quoted.append(backslashes, L'\\');
        }
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(backslashes * 2, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

std::wstring build_command_line(std::wstring_view program,
                                std::span<const std::wstring> arguments) {
    std::wstring line = L"\"";
    line.append(program);
    line.push_back(L'"');
    for (const std::wstring& argument : arguments) {
        line.push_back(L' ');
        line.append(quote_argument(argument));
    }
    return line;
}

} // namespace tovrin::platform::win32
