// Starting other programs: hidden with captured output, or detached.

#include "platform/nul_argument.h"
#include "platform/platform.h"
#include "platform/win32/argument_quoting.h"
#include "platform/win32/os_error.h"
#include "platform/win32/program_search.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>

namespace tovrin::platform {
namespace {

std::wstring command_line(const std::filesystem::path& program,
                          std::span<const std::string> arguments) {
    std::vector<std::wstring> wide;
    wide.reserve(arguments.size());
    for (const std::string& argument : arguments) {
        wide.push_back(win32::to_wide(argument));
    }
    return win32::build_command_line(program.native(), wide);
}

struct Pipe {
    win32::UniqueHandle read;
    win32::UniqueHandle write;
};

// The write end is inheritable so the child can take it as its stdout or stderr; the read
// end stays ours alone, or the child would hold it open and no end of output would come.
std::expected<Pipe, std::string> child_output_pipe() {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!CreatePipe(&read, &write, &inheritable, 0)) {
        return std::unexpected(win32::last_os_message());
    }
    Pipe pipe{win32::UniqueHandle(read), win32::UniqueHandle(write)};
    if (!SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0)) {
        return std::unexpected(win32::last_os_message());
    }
    return pipe;
}

std::expected<win32::UniqueHandle, std::string> child_null_input() {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    win32::UniqueHandle input(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          &inheritable, OPEN_EXISTING, 0, nullptr));
    if (!input.valid()) {
        return std::unexpected(win32::last_os_message());
    }
    return input;
}

// Reads into `text` until the pipe closes, or until it holds more than `limit` bytes: then
// it is cut to the limit and false is returned.
bool read_until_closed(HANDLE pipe, std::size_t limit, std::string& text) {
    std::array<char, 64 * 1024> chunk{};
    DWORD got = 0;
    while (ReadFile(pipe, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) &&
           got > 0) {
        text.append(chunk.data(), got);
        if (text.size() > limit) {
            text.resize(limit);
            return false;
        }
    }
    return true;
}

// Limits what the child inherits to its own three handles: without the list it would also
// inherit the pipes of a hidden run started at the same time on another thread, and that
// run's output would not end until this child ended too.
class InheritList {
public:
    explicit InheritList(std::span<HANDLE> handles) {
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        storage_.resize(size);
        auto* list = attributes();
        initialised_ = InitializeProcThreadAttributeList(list, 1, 0, &size);
        ready_ = initialised_ &&
                 UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                           handles.data(), handles.size_bytes(), nullptr, nullptr);
    }
    InheritList(const InheritList&) = delete;
    InheritList& operator=(const InheritList&) = delete;
    ~InheritList() {
        if (initialised_) {
            DeleteProcThreadAttributeList(attributes());
        }
    }

    bool ready() const { return ready_; }
    LPPROC_THREAD_ATTRIBUTE_LIST attributes() {
        return reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
    }

private:
    std::vector<std::byte> storage_;
    bool initialised_ = false;
    bool ready_ = false;
};

} // namespace

std::expected<ProcessResult, std::string> run_hidden(const std::filesystem::path& program,
                                                     std::span<const std::string> arguments,
                                                     std::size_t output_limit) {
    if (contains_nul(program, arguments)) {
        return std::unexpected(std::string(nul_argument_message));
    }
    const auto executable = win32::find_program(program);
    if (!executable) {
        return std::unexpected(executable.error());
    }
    auto output = child_output_pipe();
    auto errors = child_output_pipe();
    auto input = child_null_input();
    if (!output || !errors || !input) {
        return std::unexpected(!output ? output.error() : !errors ? errors.error() : input.error());
    }
    std::array<HANDLE, 3> inherited{input->get(), output->write.get(), errors->write.get()};
    InheritList inherit_list(inherited);
    if (!inherit_list.ready()) {
        return std::unexpected(win32::last_os_message());
    }

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof(startup);
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = input->get();
    startup.StartupInfo.hStdOutput = output->write.get();
    startup.StartupInfo.hStdError = errors->write.get();
    startup.lpAttributeList = inherit_list.attributes();

    std::wstring line = command_line(*executable, arguments);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(executable->c_str(), line.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                        &startup.StartupInfo, &started)) {
        return std::unexpected(win32::last_os_message());
    }
    win32::UniqueHandle process(started.hProcess);
    win32::UniqueHandle thread(started.hThread);
    // Only the child may hold the write ends now, so each read ends when the child does.
    output->write.close();
    errors->write.close();
    input->close();

    ProcessResult result;
    // Ending the child closes its write ends, so the other stream's read ends too.
    std::atomic<bool> over_limit = false;
    const auto drain = [&](HANDLE pipe, std::string& text) {
        if (!read_until_closed(pipe, output_limit, text)) {
            over_limit = true;
            TerminateProcess(process.get(), 1);
        }
    };
    // Both pipes are drained at once: a child that fills one while we wait on the other
    // would block forever.
    std::thread error_reader;
    try {
        error_reader = std::thread([&] { drain(errors->read.get(), result.standard_error); });
    } catch (const std::system_error& failure) {
        // Nobody would read the child's output: end it rather than leave it blocked.
        TerminateProcess(process.get(), 1);
        WaitForSingleObject(process.get(), INFINITE);
        return std::unexpected(std::string(failure.what()));
    }
    drain(output->read.get(), result.standard_output);
    error_reader.join();
    result.output_over_limit = over_limit;

    WaitForSingleObject(process.get(), INFINITE);
    DWORD exit_code = 0;
    if (!GetExitCodeProcess(process.get(), &exit_code)) {
        return std::unexpected(win32::last_os_message());
    }
    result.exit_code = static_cast<int>(exit_code);
    return result;
}

bool start_detached(const std::filesystem::path& program, std::span<const std::string> arguments) {
    if (contains_nul(program, arguments)) {
        return false;
    }
    const auto executable = win32::find_program(program);
    if (!executable) {
        return false;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    std::wstring line = command_line(*executable, arguments);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(executable->c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &started)) {
        return false;
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

} // namespace tovrin::platform
