// The file dialog against stand-in dialog programs: a script named zenity or kdialog, first
// and alone in PATH, that records its arguments and answers as it is told.

#include "platform/file_dialog.h"
#include "test_support.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <thread>

namespace tovrin::platform {
namespace {

using testing::read_bytes;
using testing::write_bytes;
using Paths = std::vector<std::filesystem::path>;

// Only the shell's built-ins and absolute paths work in it, since PATH holds nothing else.
constexpr std::string_view fake_script = R"sh(#!/bin/sh
dir=${0%/*}
printf '%s\0' "$@" >"$dir/args"
echo $$ >"$dir/pid"
[ -f "$dir/hang" ] && exec /bin/sleep 100000
[ -f "$dir/stdout" ] && /bin/cat "$dir/stdout"
[ -f "$dir/stderr" ] && /bin/cat "$dir/stderr" >&2
exit "$(/bin/cat "$dir/exit_code" 2>/dev/null || echo 0)"
)sh";

struct Scripted {
    std::string standard_output;
    std::string standard_error;
    int exit_code = 0;
};

// Puts a script under the given name into a folder of its own and makes that folder the whole
// PATH. The script reads its instructions from files beside it when it starts, so answer or hang
// must be called before the dialog is shown. The arguments and the process id come back through
// files in the same folder.
class FakeDialogProgram {
public:
    explicit FakeDialogProgram(std::string_view name) : path_("PATH", folder_.path().string()) {
        // An empty name leaves the folder empty, which stands for a system with no dialog program
        // installed.
        if (!name.empty()) {
            const auto script = folder_ / name;
            write_bytes(script, fake_script);
            ::chmod(script.c_str(), 0755);
        }
    }

    void answer(const Scripted& scripted) {
        write_bytes(folder_ / "stdout", scripted.standard_output);
        write_bytes(folder_ / "stderr", scripted.standard_error);
        write_bytes(folder_ / "exit_code", std::to_string(scripted.exit_code));
    }
    // Only the file's existence matters. The script checks for it before writing any output and
    // then replaces itself with sleep, so the recorded process id stays that of the running child.
    void hang() { write_bytes(folder_ / "hang", ""); }

    std::vector<std::string> arguments() const {
        const std::string recorded = read_bytes(folder_ / "args");
        std::vector<std::string> arguments;
        // The script ends each argument with a NUL, so arguments holding spaces or newlines, such
        // as --separator, stay whole. For "a\0b\0" the pieces start at 0 and 2, and the loop stops
        // at 4, the size of the text.
        for (std::size_t start = 0; start < recorded.size();) {
            const std::size_t end = recorded.find('\0', start);
            arguments.push_back(recorded.substr(start, end - start));
            start = end + 1;
        }
        return arguments;
    }

    // The script's process id, once it has started.
    std::optional<pid_t> pid() const {
        const std::string text = read_bytes(folder_ / "pid");
        // The newline is written after the digits, so a text without one may hold only part of the
        // number and counts as not ready.
        if (text.empty() || text.back() != '\n') {
            return std::nullopt;
        }
        return static_cast<pid_t>(std::stol(text));
    }

private:
    // Must stay declared before path_, whose initialiser uses this folder's path. Members are
    // destroyed in reverse, so path_ also goes before the folder does.
    testing::TempFolder folder_;
    testing::ScopedEnv path_;
};

struct Shown {
    std::unique_ptr<FileDialog> dialog;
    // Counts the announcements. The callback holds its own share of the counter, which therefore
    // outlives this struct if need be, and being atomic it may be raised from another thread.
    std::shared_ptr<std::atomic<int>> announced = std::make_shared<std::atomic<int>>(0);
};

Shown show(const FileDialogRequest& request) {
    Shown shown;
    shown.dialog = show_file_dialog(request, [count = shown.announced] { ++*count; });
    return shown;
}

FileDialogAnswer wait_for_answer(Shown& shown) {
    // Waits about ten seconds at most, 1000 polls 10 ms apart, so a dialog that never answers
    // fails the test instead of blocking the run.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (auto answer = shown.dialog->poll()) {
            return *answer;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "the dialog never answered";
    return std::unexpected(std::string("no answer"));
}

FileDialogAnswer answer_of(const FileDialogRequest& request) {
    Shown shown = show(request);
    const FileDialogAnswer answer = wait_for_answer(shown);
    // The dialog is destroyed before the count is read, and the count must then be exactly one:
    // neither a missed nor a repeated announcement passes.
    shown.dialog.reset();
    EXPECT_EQ(*shown.announced, 1);
    return answer;
}

// The owner 0x3a00007 is 60817415 in decimal, the form expected in the arguments below. This
// folder has no closing slash while the one in save_request has, so both spellings are covered.
const FileDialogRequest open_request{FileDialogKind::Open, "/home/me/notes", "", 0x3a00007};
const FileDialogRequest save_request{FileDialogKind::Save, "/home/me/notes/", "Untitled 2.txt",
                                     0x3a00007};
// With neither a start folder nor an owner, the bare file name is passed on and no option to
// attach the dialog may appear.
const FileDialogRequest plain_save_request{FileDialogKind::Save, std::nullopt, "a.txt", 0};

TEST(FileDialog, ZenityGetsTheKindStartTypesAndOwner) {
    const std::string filters[] = {"--file-filter=Text documents | *.txt",
                                   "--file-filter=All files | *"};
    struct Case {
        FileDialogRequest request;
        std::vector<std::string> arguments;
    };
    // A start folder must reach zenity with a closing slash, added if it is missing, and a
    // suggested name is joined to it. The last case is a default request, which must behave as an
    // open without a start folder or an owner.
    const Case cases[] = {
        {open_request,
         {"--file-selection", "--title=Open", "--multiple", "--separator=\n",
          "--filename=/home/me/notes/", filters[0], filters[1], "--attach=60817415", "--modal"}},
        {save_request,
         {"--file-selection", "--title=Save as", "--save", "--confirm-overwrite",
          "--filename=/home/me/notes/Untitled 2.txt", filters[0], filters[1], "--attach=60817415",
          "--modal"}},
        {plain_save_request,
         {"--file-selection", "--title=Save as", "--save", "--confirm-overwrite",
          "--filename=a.txt", filters[0], filters[1]}},
        {FileDialogRequest{},
         {"--file-selection", "--title=Open", "--multiple", "--separator=\n", filters[0],
          filters[1]}},
    };
    for (const Case& c : cases) {
        FakeDialogProgram zenity("zenity");
        // Exit code 1 with no output is a cancel, so the answer is an empty list and the case is
        // about the arguments alone.
        zenity.answer({"", "", 1});
        EXPECT_EQ(answer_of(c.request), Paths{});
        EXPECT_EQ(zenity.arguments(), c.arguments);
    }
}

TEST(FileDialog, KdialogIsUsedWhenZenityIsMissing) {
    const std::string filter = "*.txt|Text documents\n*|All files";
    struct Case {
        FileDialogRequest request;
        std::vector<std::string> arguments;
    };
    // kdialog takes the start path and the filters as plain arguments after the mode. All filters
    // share one argument, split by a newline, with the pattern before the label. Only an open asks
    // for several files.
    const Case cases[] = {
        {open_request,
         {"--attach", "60817415", "--title", "Open", "--getopenfilename", "/home/me/notes/", filter,
          "--multiple", "--separate-output"}},
        {save_request,
         {"--attach", "60817415", "--title", "Save as", "--getsavefilename",
          "/home/me/notes/Untitled 2.txt", filter}},
        {plain_save_request, {"--title", "Save as", "--getsavefilename", "a.txt", filter}},
    };
    for (const Case& c : cases) {
        FakeDialogProgram kdialog("kdialog");
        // The path already has an extension, so the save cases give it back unchanged too.
        kdialog.answer({"/home/me/notes/b.txt\n", "", 0});
        EXPECT_EQ(answer_of(c.request), Paths{"/home/me/notes/b.txt"});
        EXPECT_EQ(kdialog.arguments(), c.arguments);
    }
}

TEST(FileDialog, OutcomesOfAnOpen) {
    struct Case {
        Scripted scripted;
        FileDialogAnswer answer;
    };
    // Exit code 0 gives one path per line and 1 means cancelled, whatever was written to the error
    // stream. Other codes are failures: the message names the code and adds the error text without
    // the GTK warning line, or ends after the code if there was no error text.
    const Case cases[] = {
        {{"/a/one.txt\n/b/two words.txt\n/a/three\n", "", 0},
         Paths{"/a/one.txt", "/b/two words.txt", "/a/three"}},
        // GTK writes warnings of its own on a cancel too.
        {{"", "(zenity:42): dconf-WARNING **: failed to commit changes\n", 1}, Paths{}},
        {{"", "Gtk-WARNING: something\ncannot open the chooser\n", 255},
         std::unexpected(std::string(
             "The file dialog (zenity) failed with exit code 255: cannot open the chooser"))},
        {{"", "", 5},
         std::unexpected(std::string("The file dialog (zenity) failed with exit code 5"))},
    };
    for (const Case& c : cases) {
        FakeDialogProgram zenity("zenity");
        zenity.answer(c.scripted);
        EXPECT_EQ(answer_of(open_request), c.answer) << c.scripted.standard_output;
    }
}

// The type the user picked is unknown, so the extension is added to a bare new name only:
// never to a name with an extension, and never where that would write over a file nobody
// confirmed replacing.
TEST(FileDialog, ASaveWithoutExtensionGetsTxtUnlessAFileIsInTheWay) {
    testing::TempFolder folder;
    write_bytes(folder / "existing", "x");
    write_bytes(folder / "taken.txt", "x");
    struct Case {
        std::string chosen;
        std::string saved;
    };
    // "letter" is free and gains .txt. "existing" is itself a file, so its name is kept, and
    // "taken" stays bare because taken.txt is already there. In "a.b.c" the last part counts as an
    // extension.
    const Case cases[] = {
        {"letter", "letter.txt"}, {"letter.md", "letter.md"}, {"existing", "existing"},
        {"taken", "taken"},       {"a.b.c", "a.b.c"},
    };
    for (const Case& c : cases) {
        FakeDialogProgram zenity("zenity");
        zenity.answer({(folder / c.chosen).string() + "\n", "", 0});
        EXPECT_EQ(answer_of(save_request), Paths{folder / c.saved}) << c.chosen;
    }
}

TEST(FileDialog, WithoutADialogProgramTheAnswerNamesThePackage) {
    FakeDialogProgram nothing("");
    Shown shown = show(save_request);
    // The announcement has already been made when show returns, and the first poll has the answer,
    // so nothing here needs to wait.
    EXPECT_EQ(*shown.announced, 1);
    EXPECT_EQ(shown.dialog->poll(),
              FileDialogAnswer(std::unexpected(std::string(
                  "No file dialog is available. Install the zenity package (or kdialog) and "
                  "try again."))));
}

// The dialog is taken away while the user still looks at it: the child is ended and reaped
// (kill finds no process, not even a zombie) and nothing is announced.
TEST(FileDialog, DroppingAPendingDialogEndsTheChild) {
    FakeDialogProgram zenity("zenity");
    zenity.hang();
    Shown shown = show(open_request);
    std::optional<pid_t> pid;
    // The script needs a moment to start and record its process id, which must be known before the
    // dialog is dropped.
    for (int attempt = 0; attempt < 1000 && !pid; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pid = zenity.pid();
    }
    ASSERT_TRUE(pid);
    // An empty poll means the dialog is still open, so the reset below really does interrupt a
    // running child.
    EXPECT_FALSE(shown.dialog->poll().has_value());

    shown.dialog.reset();
    // Signal 0 sends nothing and only asks whether the process exists. errno has to be checked
    // straight afterwards, before another call can change it.
    EXPECT_EQ(::kill(*pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
    EXPECT_EQ(*shown.announced, 0);
}

} // namespace
} // namespace tovrin::platform
