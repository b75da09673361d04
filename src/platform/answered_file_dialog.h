#pragma once
// A file dialog whose answer is known when it is shown: one that ran to its end inside
// `show_file_dialog`, or one that could not be shown at all.

#include "platform/file_dialog.h"

#include <utility>

namespace tovrin::platform {

class AnsweredFileDialog final : public FileDialog {
public:
    explicit AnsweredFileDialog(FileDialogAnswer answer) : answer_(std::move(answer)) {}
    std::optional<FileDialogAnswer> poll() override { return answer_; }

private:
    FileDialogAnswer answer_;
};

// Hands the answer over the way every dialog does: `on_answered` first, then the dialog.
inline std::unique_ptr<FileDialog> answered_file_dialog(FileDialogAnswer answer,
                                                        const std::function<void()>& on_answered) {
    if (on_answered) {
        on_answered();
    }
    return std::make_unique<AnsweredFileDialog>(std::move(answer));
}

} // namespace tovrin::platform
