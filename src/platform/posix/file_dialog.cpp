// The file dialog as a child process (zenity or kdialog) that a thread of its own waits for,
// so the window keeps painting while it is up.

#include "platform/file_dialog.h"

#include "platform/answered_file_dialog.h"
#include "platform/posix/captured_process.h"
#include "platform/posix/dialog_owner_hint.h"
#include "platform/posix/file_dialog_answer.h"
#include "platform/posix/file_dialog_command.h"
#include "platform/posix/os_error.h"

#include <mutex>
#include <signal.h>
#include <thread>

namespace tovrin::platform {
namespace {

constexpr std::string_view no_dialog_message =
    "No file dialog is available. Install the zenity package (or kdialog) and try again.";

// Null when there is no owner window or the program attaches itself; otherwise the hint works from
// the child's process id, so it must be stopped before that id is given up.
std::unique_ptr<posix::DialogOwnerHint> owner_hint(const posix::FileDialogCommand& command,
                                                   const FileDialogRequest& request, pid_t child) {
    if (command.attaches_itself || request.owner_window == 0) {
        return nullptr;
    }
    return std::make_unique<posix::DialogOwnerHint>(
        child, static_cast<std::uint32_t>(request.owner_window));
}

// One waiter thread produces the answer while the owner polls for it. The mutex guards reaped_,
// dropped_ and answer_, the only members both sides use after construction that still change.
class ChildFileDialog final : public FileDialog {
public:
    // The process id is read for pid_ and owner_hint_ before the lambda moves the process into the
    // thread; the declaration order of the members guarantees that.
    ChildFileDialog(const posix::FileDialogCommand& command, const FileDialogRequest& request,
                    posix::CapturedProcess process, std::function<void()> on_answered)
        : pid_(process.pid), owner_hint_(owner_hint(command, request, process.pid)),
          waiter_([this, program = command.program, kind = request.kind,
                   process = std::move(process), on_answered = std::move(on_answered)]() mutable {
              wait(program, kind, process, on_answered);
          }) {}

    // The thread holds this, so the object must stay at one address for its whole life.
    ChildFileDialog(const ChildFileDialog&) = delete;
    ChildFileDialog& operator=(const ChildFileDialog&) = delete;

    // The child is asked to end only while it has not been reaped, so the signal cannot
    // reach a process that took over its id. A dialog taken away has no answer to announce.
    ~ChildFileDialog() override {
        {
            const std::lock_guard lock(mutex_);
            dropped_ = true;
            if (!reaped_) {
                ::kill(pid_, SIGTERM);
            }
        }
        // Joined outside the lock: wait() takes the same mutex to reap the child and to store the
        // answer, so holding it here would deadlock.
        waiter_.join();
    }

    // Empty until the waiter has stored its answer; after that every call returns a copy of the
    // same one.
    std::optional<FileDialogAnswer> poll() override {
        const std::lock_guard lock(mutex_);
        return answer_;
    }

private:
    void wait(const std::filesystem::path& program, FileDialogKind kind,
              posix::CapturedProcess& process, const std::function<void()>& on_answered) {
        ProcessResult outcome;
        // The output is read before the end is waited for, because a child blocked on a full pipe
        // would never end.
        const int read_error = posix::read_output(process, outcome);
        // The ended child stays unreaped here, which keeps its id reserved: the hint can still be
        // stopped and the destructor can still signal without hitting another process.
        const int wait_error = posix::wait_until_ended(pid_);
        if (owner_hint_) {
            owner_hint_->stop();
        }
        std::expected<int, int> exit_code;
        {
            // Reaping and setting the flag are one step under the lock, so the destructor sees
            // either a child it may signal or reaped_ already true.
            const std::lock_guard lock(mutex_);
            exit_code = posix::reap(pid_);
            reaped_ = true;
        }
        FileDialogAnswer answer;
        // The child has been reaped by now whatever went wrong. A read error is reported ahead of
        // a wait error, and either one ahead of a failed reap.
        if (const int error = read_error != 0 ? read_error : wait_error; error != 0) {
            answer = std::unexpected(posix::os_message(error));
        } else if (!exit_code) {
            answer = std::unexpected(posix::os_message(exit_code.error()));
        } else {
            outcome.exit_code = *exit_code;
            answer = posix::file_dialog_answer(program, kind, outcome);
        }
        bool announce = false;
        {
            // The answer is stored before it is announced, so a poll() made in response finds it.
            // An empty callback is simply not announced.
            const std::lock_guard lock(mutex_);
            answer_ = std::move(answer);
            announce = !dropped_ && on_answered;
        }
        // Called without the lock, so the callback may call poll(). It runs on the waiter thread
        // and must not destroy this dialog, whose destructor would then join its own thread.
        if (announce) {
            on_answered();
        }
    }

    const pid_t pid_;
    const std::unique_ptr<posix::DialogOwnerHint> owner_hint_;
    std::mutex mutex_;
    bool reaped_ = false;
    bool dropped_ = false;
    std::optional<FileDialogAnswer> answer_;
    // Last: the thread starts once everything it touches exists.
    std::thread waiter_;
};

} // namespace

// A missing program or a failed start also comes back as a dialog, one that carries the error
// text, so callers have a single way to receive every outcome.
std::unique_ptr<FileDialog> show_file_dialog(const FileDialogRequest& request,
                                             std::function<void()> on_answered) {
    auto command = posix::file_dialog_command(request);
    if (!command) {
        return answered_file_dialog(std::unexpected(std::string(no_dialog_message)), on_answered);
    }
    auto process = posix::start_captured(command->program, command->arguments);
    if (!process) {
        return answered_file_dialog(std::unexpected("The file dialog (" +
                                                    command->program.filename().string() +
                                                    ") could not be started: " + process.error()),
                                    on_answered);
    }
    // The new object keeps no reference to command or request: the thread has its own copies of
    // the program path and the kind.
    return std::make_unique<ChildFileDialog>(*command, request, std::move(*process),
                                             std::move(on_answered));
}

} // namespace tovrin::platform
