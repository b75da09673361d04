#include "platform/posix/file_dialog_command.h"

#include "platform/file_dialog_types.h"
#include "platform/posix/program_launch.h"

namespace tovrin::platform::posix {
namespace {

bool is_save(const FileDialogRequest& request) {
    return request.kind == FileDialogKind::Save;
}

// Without a title both programs show their own name in the title bar.
std::string title(const FileDialogRequest& request) {
    return std::string(is_save(request) ? save_dialog_title : open_dialog_title);
}

// Where the dialog starts: the folder with the suggested name in it. A folder alone ends
// with a slash, which both programs read as "open this folder, select nothing".
std::string start_path(const FileDialogRequest& request) {
    // The suggested name is used only for a save. With folder /home/a and name n, a save starts at
    // "/home/a/n" and an open at "/home/a/"; without a folder the result is the bare name, or
    // empty for an open.
    const std::string name = is_save(request) ? request.suggested_name : std::string();
    if (!request.start_folder) {
        return name;
    }
    std::string path = request.start_folder->native();
    // The check keeps a folder that already ends in a slash, such as "/", from getting a second
    // one.
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path + name;
}

std::vector<std::string> zenity_arguments(const FileDialogRequest& request) {
    std::vector<std::string> arguments{"--file-selection", "--title=" + title(request)};
    if (is_save(request)) {
        arguments.insert(arguments.end(), {"--save", "--confirm-overwrite"});
    } else {
        arguments.insert(arguments.end(),
                         {"--multiple", std::string("--separator=") + file_dialog_separator});
    }
    if (const std::string start = start_path(request); !start.empty()) {
        arguments.push_back("--filename=" + start);
    }
    arguments.push_back("--file-filter=" + std::string(text_documents_type) + " | *." +
                        std::string(default_extension));
    arguments.push_back("--file-filter=" + std::string(all_files_type) + " | *");
    if (request.owner_window != 0) {
        arguments.insert(arguments.end(),
                         {"--attach=" + std::to_string(request.owner_window), "--modal"});
    }
    return arguments;
}

// kdialog's filter is one "pattern|description" per line.
std::vector<std::string> kdialog_arguments(const FileDialogRequest& request) {
    std::vector<std::string> arguments;
    if (request.owner_window != 0) {
        arguments.insert(arguments.end(), {"--attach", std::to_string(request.owner_window)});
    }
    arguments.insert(arguments.end(), {"--title", title(request)});
    arguments.emplace_back(is_save(request) ? "--getsavefilename" : "--getopenfilename");
    arguments.push_back(start_path(request));
    arguments.push_back("*." + std::string(default_extension) + "|" +
                        std::string(text_documents_type) + "\n*|" + std::string(all_files_type));
    if (!is_save(request)) {
        arguments.insert(arguments.end(), {"--multiple", "--separate-output"});
    }
    return arguments;
}

} // namespace

std::optional<FileDialogCommand> file_dialog_command(const FileDialogRequest& request) {
    if (auto zenity = find_program("zenity")) {
        // zenity's file selection takes --attach and then ignores it.
        return FileDialogCommand{std::move(*zenity), zenity_arguments(request), false};
    }
    if (auto kdialog = find_program("kdialog")) {
        // attaches_itself keeps its default of true, so no owner hint is created for kdialog.
        return FileDialogCommand{std::move(*kdialog), kdialog_arguments(request)};
    }
    return std::nullopt;
}

} // namespace tovrin::platform::posix
