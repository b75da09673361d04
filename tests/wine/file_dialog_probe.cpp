// Shows the real save dialog, starting in the folder given as the argument, and prints its
// answer: "cancelled", the chosen path, or "error: " and the text.

#include "platform/file_dialog.h"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace tovrin::platform;
    FileDialogRequest request{FileDialogKind::Save, std::nullopt, "Untitled.txt", 0};
    if (argc > 1) {
        request.start_folder = argv[1];
    }
    const auto answer = show_file_dialog(request, {})->poll();
    if (!answer) {
        std::puts("error: no answer after the dialog");
    } else if (!*answer) {
        std::printf("error: %s\n", answer->error().c_str());
    } else if (answer->value().empty()) {
        std::puts("cancelled");
    } else {
        std::printf("%s\n", answer->value().front().string().c_str());
    }
    return 0;
}
