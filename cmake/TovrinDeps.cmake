# Imported targets for every third-party library, under one set of names:
#   tovrin::sdl2 tovrin::imgui tovrin::freetype tovrin::pcre2 tovrin::json
#   tovrin::crypto tovrin::fontconfig tovrin::enchant (Linux only) tovrin::gtest tovrin::benchmark
# Linux takes Debian's packages; the Windows cross build takes the static libraries that
# tools/windows-cross.sh built into its cache.
if(WIN32)
    include(deps_windows)
else()
    include(deps_linux)
endif()
