// Mistakes with positions, rows and points that must not compile. Each MISUSE_ macro swaps
// one line for the mistake it stands next to; built without any, the file is the control,
// which must compile, so a failing build can only come from the swapped line.

#include "doc/document.h"
#include "doc/tab_view.h"
#include "text/utf8.h"

#include <cstdint>
#include <string_view>

namespace tovrin::text {

std::uint64_t misuse(doc::Document& doc, doc::TabView& view, std::string_view line) {
#ifdef MISUSE_BYTE_OFFSET_AS_CHAR_INDEX
    const CharIndex start = utf8::byte_offset(line, CharIndex(2));
#else
    const CharIndex start = CharIndex(2);
#endif

#ifdef MISUSE_INTEGER_AS_CHAR_INDEX
    doc.replace(0, 1, line, doc::EditKind::Other);
#else
    doc.replace(CharIndex(0), start, line, doc::EditKind::Other);
#endif

#ifdef MISUSE_LINE_INDEX_AS_CHAR_INDEX
    const CharIndex end = doc.line_of(doc.head);
#else
    const CharIndex end = doc.line_end(doc.line_of(doc.head));
#endif

#ifdef MISUSE_CHAR_INDEX_AS_LINE_INDEX
    view.top_line = doc.head;
#else
    view.top_line = doc.line_of(doc.head);
#endif

#ifdef MISUSE_INTEGER_AS_ROW_INDEX
    view.top_row = 1;
#else
    view.top_row = RowIndex(1);
#endif

#ifdef MISUSE_ROW_INDEX_AS_LINE_INDEX
    view.top_line = view.top_row;
#else
    view.top_line = LineIndex(view.top_row.value);
#endif

#ifdef MISUSE_LINE_DELTA_ON_A_ROW
    view.top_row = view.top_row + LineDelta(1);
#else
    view.top_row = view.top_row + RowDelta(1);
#endif

#ifdef MISUSE_FLOAT_AS_POINTS
    view.scroll_x = 4.0f;
#else
    view.scroll_x = Points(4.0f);
#endif

#ifdef MISUSE_POINTS_AS_FLOAT
    const float x = view.scroll_x;
#else
    const float x = view.scroll_x.value;
#endif
    view.keep_x(doc, Points(x));

#ifdef MISUSE_SELECTION_OF_BYTE_OFFSETS
    const ByteOffset byte = utf8::byte_offset(line, start);
    doc.replace(start, end, "", doc::EditKind::Deleting, doc::Selection{byte, byte});
#else
    doc.replace(start, end, "", doc::EditKind::Deleting, doc::Selection{start, start});
#endif

#ifdef MISUSE_INDEX_PLUS_INDEX
    doc.head = doc.anchor + doc.head;
#else
    doc.head = doc.anchor + (doc.head - doc.anchor);
#endif

#ifdef MISUSE_DELTA_OF_ANOTHER_UNIT
    doc.anchor = doc.head + ByteDelta(1);
#else
    doc.anchor = doc.head + CharDelta(1);
#endif

#ifdef MISUSE_INDEX_AS_INTEGER
    return doc.head;
#else
    return doc.head.value;
#endif
}

} // namespace tovrin::text
