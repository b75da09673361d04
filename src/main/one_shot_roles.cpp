#include "main/one_shot_roles.h"

#include <cstdio>

namespace tovrin {
namespace {

constexpr int key_not_opened = 3;

void report_unavailable() {
    std::fputs("Error: not available on this system\n", stderr);
}

} // namespace

// The per-user install and the notepad.exe redirect are not part of this build, so both roles
// say so; removing a redirect that cannot exist has nothing to undo.
int run_redirect_role(bool set_redirect) {
    if (!set_redirect) {
        return 0;
    }
    report_unavailable();
    return key_not_opened;
}

int run_uninstall_role() {
    report_unavailable();
    return 1;
}

} // namespace tovrin
