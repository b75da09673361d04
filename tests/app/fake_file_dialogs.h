#pragma once
// File dialogs that record what they were asked and answer when the test says so.

#include "platform/file_dialog.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tovrin::app::testing {

class FakeFileDialogs {
public:
    std::vector<platform::FileDialogRequest> requests;

    // What the App's environment calls.
    auto show() {
        return [this](const platform::FileDialogRequest& request,
                      std::function<void()> on_answered) -> std::unique_ptr<platform::FileDialog> {
            requests.push_back(request);
            shown_ = std::make_shared<Shown>();
            shown_->on_answered = std::move(on_answered);
            return std::make_unique<Dialog>(shown_);
        };
    }

    // Whether the last dialog is still on screen.
    bool up() const { return shown_ && shown_->alive && !shown_->answer; }

    // The user's answer to the dialog on screen; an empty list cancels.
    void answer(platform::FileDialogAnswer answer) {
        shown_->answer = std::move(answer);
        shown_->on_answered();
    }

private:
    struct Shown {
        std::optional<platform::FileDialogAnswer> answer;
        std::function<void()> on_answered;
        bool alive = true;
    };

    class Dialog final : public platform::FileDialog {
    public:
        explicit Dialog(std::shared_ptr<Shown> shown) : shown_(std::move(shown)) {}
        ~Dialog() override { shown_->alive = false; }
        std::optional<platform::FileDialogAnswer> poll() override { return shown_->answer; }

    private:
        std::shared_ptr<Shown> shown_;
    };

    std::shared_ptr<Shown> shown_;
};

} // namespace tovrin::app::testing
