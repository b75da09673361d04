#pragma once
// The time and date insert: "HH:MM DD.MM.YYYY" of a local time.

#include "doc/document.h"
#include "platform/local_time.h"

#include <string>

namespace tovrin::linetools {

// Every field zero-padded: 09:07 03.02.2026.
std::string format_time_date(const platform::LocalTime& time);

// Replaces the selection by the formatted time, the caret after it. With nothing selected it
// goes in as typing, so it may join the typing just before it; either way the next edit starts
// a new undo step.
void insert_time_date(doc::Document& document, const platform::LocalTime& time);

} // namespace tovrin::linetools
