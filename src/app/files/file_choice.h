#pragma once
// A system file dialog the window waits on, and what its answer is for. While it is up it
// sits on the dialog stack like a modal question, so that nothing else takes input; its answer
// arrives in a later frame, and what was waiting on it goes on from there.

#include "platform/file_dialog.h"

#include <cstdint>
#include <memory>
#include <variant>

namespace tovrin::app {

// What follows a save once the file is written.
struct ThenCloseTab {
    std::uint64_t tab_id = 0;
    // The tab was asked about by the close sequence, which goes on to the next one.
    bool closing_window = false;
    // The tab was asked about by App::close_tabs, which goes on to the next one.
    bool closing_several = false;
};
// Save all goes on with the tabs from `next` up to (not including) `end`.
struct ThenSaveAll {
    std::size_t next = 0;
    std::size_t end = 0;
};
using AfterSave = std::variant<std::monostate, ThenCloseTab, ThenSaveAll>;

struct OpenChosenFiles {};
struct SaveToChosenFile {
    std::uint64_t tab_id = 0;
    AfterSave after;
};

struct FileChoiceDialog {
    std::unique_ptr<platform::FileDialog> dialog;
    std::variant<OpenChosenFiles, SaveToChosenFile> purpose;
};

} // namespace tovrin::app
