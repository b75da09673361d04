#include "linetools/time_date.h"

#include "linetools/text_range.h"

#include <algorithm>
#include <cstdio>

namespace tovrin::linetools {

std::string format_time_date(const platform::LocalTime& time) {
    // Room for five fields of any int.
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%02d:%02d %02d.%02d.%04d", time.hour,
                                     time.minute, time.day, time.month, time.year);
    // A negative length reports a failure and gives an empty string. With 32-bit ints the longest
    // text is 5 * 11 + 4 = 59 characters, so it is never cut.
    return std::string(text, static_cast<std::size_t>(std::max(length, 0)));
}

void insert_time_date(doc::Document& document, const platform::LocalTime& time) {
    const TextRange selection = selected_range(document);
    const doc::EditKind kind =
        selection.start == selection.end ? doc::EditKind::Typing : doc::EditKind::Other;
    document.replace(selection.start, selection.end, format_time_date(time), kind);
    document.close_history();
}

} // namespace tovrin::linetools
