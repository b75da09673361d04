/*
 * Turns a finished dialog program's exit code and output into an answer. The output is split into
 * paths first, since whether anything was printed helps tell a cancel from a failure. Only a
 * successful save goes on to the extension step, which looks at the file system.
 */
#include "platform/posix/file_dialog_answer.h"

#include "platform/file_dialog_types.h"
#include "platform/posix/file_dialog_command.h"

#include <string_view>
#include <system_error>

namespace tovrin::platform::posix {
namespace {

// Empty lines are skipped and a last line without a newline still counts: "/a\n\n/b" gives /a and
// /b.
std::vector<std::filesystem::path> chosen_files(std::string_view output) {
    std::vector<std::filesystem::path> files;
    while (!output.empty()) {
        const std::size_t end = output.find(file_dialog_separator);
        const std::string_view line = output.substr(0, end);
        if (!line.empty()) {
            files.emplace_back(line);
        }
        if (end == std::string_view::npos) {
            break;
        }
        output.remove_prefix(end + 1);
    }
    return files;
}

// A path that cannot be checked counts as absent, since exists() returns false on an error.
bool path_exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// "notes" gains the extension and "notes.md" stays as it is. A name such as ".profile" has no
// extension by the rules of std::filesystem, so it gains one too.
std::filesystem::path with_default_extension(std::filesystem::path chosen) {
    if (chosen.has_extension() || path_exists(chosen)) {
        return chosen;
    }
    std::filesystem::path extended = chosen;
    extended += "." + std::string(default_extension);
    return path_exists(extended) ? chosen : extended;
}

// The last line the program wrote to stderr says what went wrong; earlier ones are
// mostly warnings.
std::string_view last_line(std::string_view text) {
    // Trailing line breaks go first, or the last line would be empty: "warning\nfailed\n" gives
    // "failed".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    const std::size_t start = text.rfind('\n');
    return start == std::string_view::npos ? text : text.substr(start + 1);
}

std::string failure_text(const std::filesystem::path& program, const ProcessResult& outcome) {
    std::string text = "The file dialog (" + program.filename().string() +
                       ") failed with exit code " + std::to_string(outcome.exit_code);
    if (const std::string_view reason = last_line(outcome.standard_error); !reason.empty()) {
        text += ": ";
        text += reason;
    }
    return text;
}

} // namespace

FileDialogAnswer file_dialog_answer(const std::filesystem::path& program, FileDialogKind kind,
                                    const ProcessResult& outcome) {
    std::vector<std::filesystem::path> files = chosen_files(outcome.standard_output);
    // Exit code 1 passes only when no file was printed; with files it falls through to the failure
    // below, as any other nonzero code does.
    const bool ended_normally = outcome.exit_code == 0 || outcome.exit_code == 1;
    if (ended_normally && files.empty()) {
        return files;
    }
    if (outcome.exit_code != 0) {
        return std::unexpected(failure_text(program, outcome));
    }
    if (kind == FileDialogKind::Save) {
        // The list cannot be empty here, because exit code 0 without files has already returned.
        // Further lines are dropped: a save has one target.
        files.resize(1);
        files.front() = with_default_extension(std::move(files.front()));
    }
    return files;
}

} // namespace tovrin::platform::posix
