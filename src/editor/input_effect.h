#pragma once
// What one input action did, as far as the rest of the frame cares: nothing it reports, a
// caret movement (the caret shows solid), or an edit (the text counts as changed, even for
// the few keys that count without changing anything).

#include <cstdint>

namespace tovrin::editor {

enum class InputEffect : std::uint8_t { None, CaretMoved, TextChanged };

} // namespace tovrin::editor
