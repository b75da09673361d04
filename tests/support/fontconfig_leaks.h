#pragma once
// Include in exactly one source of a test binary that calls fontconfig: fontconfig keeps a
// few bytes of its parsed configuration for the life of the process, and LeakSanitizer (in
// the sanitizer builds) would otherwise call that a leak of ours.

#ifndef _WIN32
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so";
}
#endif
