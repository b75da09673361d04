/*
 * Stateless helpers for X11 selection transfers: they look up atoms, read a property piece by
 * piece, size requests and convert text. They work on the connection passed in, so they belong on
 * the thread that uses it.
 */
#include "main/x11_atoms.h"

#include "text/utf8.h"

#include <X11/Xatom.h>
#include <algorithm>
#include <array>
#include <memory>

namespace tovrin::runner::x11 {

Atoms Atoms::look_up(Display* display) {
    // The order must match the fields of Atoms, which are filled by position below.
    std::array<char*, 6> names = {const_cast<char*>("CLIPBOARD"),
                                  const_cast<char*>("TARGETS"),
                                  const_cast<char*>("INCR"),
                                  const_cast<char*>("UTF8_STRING"),
                                  const_cast<char*>("text/plain;charset=utf-8"),
                                  const_cast<char*>("TEXT")};
    std::array<Atom, 6> atoms{};
    // False creates atoms that do not exist yet. XA_STRING is predefined and needs no lookup.
    XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
    return {atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], XA_STRING};
}

std::optional<Property> take_property(Display* display, Window window, Atom property) {
    constexpr long piece_longs = 1L << 20; // 4 MiB a round trip
    Property taken;
    long offset = 0;
    for (;;) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long bytes_after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, property, offset, piece_longs, False,
                               AnyPropertyType, &type, &format, &items, &bytes_after,
                               &data) != Success) {
            return std::nullopt;
        }
        // Frees this round's data on every way out of the loop body.
        const std::unique_ptr<unsigned char, int (*)(void*)> held(data, XFree);
        if (type == None) {
            return std::nullopt;
        }
        // Xlib stores format 32 items as longs, so where a long has 8 bytes, three items take 24
        // bytes in memory.
        const std::size_t unit = format == 8 ? 1 : format == 16 ? sizeof(short) : sizeof(long);
        taken.type = type;
        taken.format = format;
        if (data != nullptr) {
            taken.bytes.append(reinterpret_cast<const char*>(data), items * unit);
        }
        // The offset counts 4-byte units as the server stores them, not bytes in memory: three
        // format 32 items advance it by 3, and a full format 8 piece by 1048576.
        offset += static_cast<long>(items * static_cast<unsigned long>(format / 8) / 4);
        if (bytes_after == 0) {
            break;
        }
    }
    // Deleted only after the last piece, since the sender takes the deletion as leave to overwrite
    // the property.
    XDeleteProperty(display, window, property);
    return taken;
}

std::size_t largest_request_bytes(Display* display) {
    // Zero means the server lacks the big-requests extension. Both sizes are in 4-byte units.
    long units = XExtendedMaxRequestSize(display);
    if (units == 0) {
        units = XMaxRequestSize(display);
    }
    // A limit of 65535 units gives 262140 - 1024 = 261116 bytes; the floor of 4096 units gives
    // 15360.
    return static_cast<std::size_t>(std::max(units, 4096L)) * 4 - 1024;
}

std::string latin1_from_utf8(std::string_view utf8) {
    std::string latin1;
    latin1.reserve(utf8.size());
    while (!utf8.empty()) {
        const text::utf8::Decoded decoded = text::utf8::decode(utf8);
        // Latin-1 bytes equal the first 256 code points, so é becomes 0xE9, while € and invalid
        // input become '?'.
        latin1 += decoded.valid && decoded.scalar < 0x100 ? static_cast<char>(decoded.scalar) : '?';
        utf8.remove_prefix(decoded.length);
    }
    return latin1;
}

std::string utf8_from_latin1(std::string_view latin1) {
    std::string text;
    text.reserve(latin1.size());
    for (const char byte : latin1) {
        // Where char is signed, 0xE9 would be negative without the cast.
        text::utf8::append(text, static_cast<unsigned char>(byte));
    }
    return text;
}

} // namespace tovrin::runner::x11
