# Dear ImGui as a static library with 32-bit characters (IMGUI_USE_WCHAR32), so that the
# interface font reaches characters above U+FFFF. Sourced by tools/windows-cross.sh and
# tools/imgui-linux.sh; each sets, before calling build_imgui SOURCE PREFIX WORK:
#   imgui_compile  the compiler and its flags, include folders of SDL2 and FreeType among them
#   imgui_archive  the archiver (ar)
#   jobs           how many compiles run at once
#
# ImGui has no build system of its own: compile the sources Debian's libimgui.a holds (core,
# demo, stdlib, FreeType builder, SDL2 and OpenGL3 backends) and install the headers in
# Debian's layout (include/imgui, .../backends). The installed imconfig.h turns on 32-bit
# characters, so everything that includes imgui.h agrees with the library on ImWchar.
imgui_compile=()
imgui_archive=
build_imgui() {
    local source=$1 prefix=$2 work=$3
    local -a sources=(imgui.cpp imgui_demo.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp
        misc/cpp/imgui_stdlib.cpp misc/freetype/imgui_freetype.cpp
        backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp)
    if ! grep -q '^//#define IMGUI_USE_WCHAR32$' "$source/imconfig.h"; then
        echo "$source/imconfig.h has no IMGUI_USE_WCHAR32 line to turn on" >&2
        return 1
    fi
    sed -i 's|^//#define IMGUI_USE_WCHAR32$|#define IMGUI_USE_WCHAR32|' "$source/imconfig.h"
    mkdir -p "$work/obj" "$prefix/lib" "$prefix/include/imgui/backends"
    # Every compile is waited for by its PID, so a failed one is seen even when it ended
    # before the wait; the archive takes exactly the objects of these sources.
    local file object status=0
    local -a objects=() running=()
    for file in "${sources[@]}"; do
        object=$work/obj/$(basename "$file" .cpp).o
        objects+=("$object")
        "${imgui_compile[@]}" -std=c++17 -O2 -DNDEBUG -I"$source" -c "$source/$file" -o "$object" &
        running+=($!)
        if ((${#running[@]} >= jobs)); then
            wait "${running[0]}" || status=1
            running=("${running[@]:1}")
        fi
    done
    local pid
    for pid in "${running[@]}"; do
        wait "$pid" || status=1
    done
    for object in "${objects[@]}"; do
        [[ -f $object ]] || status=1
    done
    if ((status)); then
        echo "ImGui did not compile" >&2
        return 1
    fi
    "$imgui_archive" rcs "$prefix/lib/libimgui.a" "${objects[@]}"
    install -m 0644 "$source"/*.h "$source"/misc/cpp/*.h "$source"/misc/freetype/*.h \
        "$prefix/include/imgui/"
    install -m 0644 "$source"/backends/*.h "$prefix/include/imgui/backends/"
}
