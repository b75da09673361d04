#pragma once
// The App's pending modal questions: a last-in, first-out stack of which only the top entry
// is shown. An answer that acts on a tab names it by its tab_id, never by its index, so it
// stays right when tabs move.

#include "app/dialogs/go_to_line.h"
#include "app/files/file_choice.h"
#include "doc/tab_list.h"
#include "integration/integration.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tovrin::app {

class UiFont;

struct UnsavedDialog {
    std::uint64_t tab_id = 0;
    bool closing_window = false;
    // Asked by App::close_tabs, which goes on to the next tab.
    bool closing_several = false;
};

struct MessageDialog {
    std::string title;
    std::string body;
};

// A save in the ANSI encoding would turn some characters into question marks.
struct AnsiLossDialog {
    std::uint64_t tab_id = 0;
    bool save_as = false;
};

// A question before a job that changes the system: confirming starts the job.
struct ConfirmDialog {
    std::string title;
    std::string text;
    std::string confirm_label;
    integration::Job job = integration::Job::Install;
};

using Dialog = std::variant<UnsavedDialog, MessageDialog, GoToLineDialog, AnsiLossDialog,
                            FileChoiceDialog, ConfirmDialog>;

// The buttons and keys of the dialogs, by what they mean.
enum class DialogAnswer : std::uint8_t {
    Ok,
    Save,
    DontSave,
    Cancel,
    Go,
    SaveAsUtf8,
    SaveAsAnsi,
    Confirm
};

class DialogStack {
public:
    void push(Dialog dialog);
    bool empty() const { return entries_.empty(); }
    // The entry shown; the stack must not be empty.
    const Dialog& top() const { return entries_.back(); }
    Dialog& top() { return entries_.back(); }
    // Removes the entry shown and gives it back.
    Dialog pop();
    const std::vector<Dialog>& entries() const { return entries_; }

private:
    std::vector<Dialog> entries_;
};

// Draws `dialog` as the window's modal dialog and returns the answer the user gave in this
// frame, if any. `tabs` gives the title of the tab an Unsaved question is about.
std::optional<DialogAnswer> draw_dialog(Dialog& dialog, const doc::TabList& tabs, UiFont& font);

} // namespace tovrin::app
