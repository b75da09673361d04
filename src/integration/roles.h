#pragma once
// The two roles of a process that opens no window; each returns the process's exit code.

namespace tovrin::integration {

// 0 when the program's install was removed, 1 when that failed.
int run_uninstall_role();
// Sets or removes the notepad.exe redirect: 0 done, 2 the value could not be written, 3 the
// key could not be opened or created.
int run_redirect_role(bool on);

} // namespace tovrin::integration
