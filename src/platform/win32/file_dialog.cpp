// The common item dialogs. `Show` runs the dialog's own message loop, which also keeps the
// owner window's messages flowing, so the dialog runs to its end inside show_file_dialog.

#include "platform/file_dialog.h"

#include "platform/answered_file_dialog.h"
#include "platform/file_dialog_types.h"
#include "platform/win32/com_ownership.h"
#include "platform/win32/os_error.h"
#include "platform/win32/wide_text.h"

#include <shobjidl.h>
#include <windows.h>

namespace tovrin::platform {
namespace {

using win32::ComPtr;
using Paths = std::vector<std::filesystem::path>;

FileDialogAnswer failure(HRESULT result) {
    return std::unexpected(win32::os_message(static_cast<unsigned long>(result)));
}

// Adds the item's path to `files` only on success, so a failed call leaves the list as it was. The
// system allocates the text and CoTaskText frees it after the path has copied it.
HRESULT append_file_system_path(IShellItem& item, Paths& files) {
    win32::CoTaskText text;
    const HRESULT result = item.GetDisplayName(SIGDN_FILESYSPATH, text.put());
    if (SUCCEEDED(result)) {
        files.emplace_back(text.get());
    }
    return result;
}

// Prepares the dialog before it is shown. The first failing step ends the setup, except for the
// start folder, whose failures are ignored.
HRESULT set_up(IFileDialog& dialog, const FileDialogRequest& request) {
    const bool save = request.kind == FileDialogKind::Save;
    FILEOPENDIALOGOPTIONS options = 0;
    if (const HRESULT result = dialog.GetOptions(&options); FAILED(result)) {
        return result;
    }
    // Added to the dialog's existing options, not put in their place. FOS_FORCEFILESYSTEM limits
    // the choice to items with a file system path, which append_file_system_path asks for later.
    options |=
        FOS_FORCEFILESYSTEM |
        (save ? FOS_OVERWRITEPROMPT : FOS_ALLOWMULTISELECT | FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST);
    if (const HRESULT result = dialog.SetOptions(options); FAILED(result)) {
        return result;
    }

    // These strings stay in named variables because `types` holds bare pointers into them until
    // SetFileTypes returns.
    const std::wstring text_name = win32::to_wide(text_documents_type);
    const std::wstring all_name = win32::to_wide(all_files_type);
    const std::wstring extension = win32::to_wide(default_extension);
    const std::wstring text_pattern = L"*." + extension;
    const COMDLG_FILTERSPEC types[] = {{text_name.c_str(), text_pattern.c_str()},
                                       {all_name.c_str(), L"*.*"}};
    HRESULT result = dialog.SetFileTypes(static_cast<UINT>(std::size(types)), types);
    if (SUCCEEDED(result)) {
        // The index counts from one, so 1 selects the text documents entry.
        result = dialog.SetFileTypeIndex(1);
    }
    if (SUCCEEDED(result)) {
        result = dialog.SetDefaultExtension(extension.c_str());
    }
    if (FAILED(result)) {
        return result;
    }

    // A start folder that is gone leaves the choice to the system.
    if (request.start_folder) {
        ComPtr<IShellItem> folder;
        if (SUCCEEDED(SHCreateItemFromParsingName(request.start_folder->c_str(), nullptr,
                                                  IID_PPV_ARGS(folder.put())))) {
            dialog.SetFolder(folder.get());
        }
    }
    if (save && !request.suggested_name.empty()) {
        return dialog.SetFileName(win32::to_wide(request.suggested_name).c_str());
    }
    return S_OK;
}

// Reads the choice after Show has succeeded. Saving yields one path, opening one or more, and the
// caller gets either the full list or an error.
std::expected<Paths, HRESULT> chosen_files(IFileDialog& dialog, FileDialogKind kind) {
    Paths files;
    if (kind == FileDialogKind::Save) {
        ComPtr<IShellItem> item;
        if (const HRESULT result = dialog.GetResult(item.put()); FAILED(result)) {
            return std::unexpected(result);
        }
        if (const HRESULT result = append_file_system_path(*item.get(), files); FAILED(result)) {
            return std::unexpected(result);
        }
        return files;
    }
    // GetResults belongs to IFileOpenDialog alone, so the common interface is queried for it;
    // GetResult would not serve a selection of several files.
    ComPtr<IFileOpenDialog> open;
    ComPtr<IShellItemArray> items;
    DWORD count = 0;
    HRESULT result = dialog.QueryInterface(IID_PPV_ARGS(open.put()));
    if (SUCCEEDED(result)) {
        result = open->GetResults(items.put());
    }
    if (SUCCEEDED(result)) {
        result = items->GetCount(&count);
    }
    if (FAILED(result)) {
        return std::unexpected(result);
    }
    for (DWORD index = 0; index < count; ++index) {
        ComPtr<IShellItem> item;
        result = items->GetItemAt(index, item.put());
        if (SUCCEEDED(result)) {
            result = append_file_system_path(*item.get(), files);
        }
        // One item without a readable path fails the whole answer, and the paths gathered so far
        // are dropped.
        if (FAILED(result)) {
            return std::unexpected(result);
        }
    }
    return files;
}

FileDialogAnswer run_dialog(const FileDialogRequest& request) {
    // Declared before every COM pointer so that it is destroyed last: the dialog must be released
    // before CoUninitialize runs.
    const win32::ComApartment apartment;
    if (!apartment.usable()) {
        return failure(apartment.result());
    }
    ComPtr<IFileDialog> dialog;
    const CLSID kind_class =
        request.kind == FileDialogKind::Save ? CLSID_FileSaveDialog : CLSID_FileOpenDialog;
    if (const HRESULT result =
            CoCreateInstance(kind_class, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.put()));
        FAILED(result)) {
        return failure(result);
    }
    if (const HRESULT result = set_up(*dialog.get(), request); FAILED(result)) {
        return failure(result);
    }
    // An owner_window of 0 becomes a null handle, which shows the dialog without an owner.
    const auto owner = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(request.owner_window));
    const HRESULT shown = dialog->Show(owner);
    // Cancelling arrives as a failed HRESULT, so it is tested before FAILED and answered with an
    // empty list instead of an error.
    if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
        return Paths{};
    }
    if (FAILED(shown)) {
        return failure(shown);
    }
    auto files = chosen_files(*dialog.get(), request.kind);
    if (!files) {
        return failure(files.error());
    }
    // Only the paths are moved out, since chosen_files carries an HRESULT as its error while the
    // answer carries text.
    return std::move(*files);
}

} // namespace

// The dialog has already closed when answered_file_dialog receives the answer together with the
// callback. The calling thread is held until then.
std::unique_ptr<FileDialog> show_file_dialog(const FileDialogRequest& request,
                                             std::function<void()> on_answered) {
    return answered_file_dialog(run_dialog(request), on_answered);
}

} // namespace tovrin::platform
