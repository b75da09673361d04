#include "app/files/needs_saving.h"

namespace tovrin::app {

bool needs_saving(const doc::Tab& tab) {
    const doc::Document& doc = tab.document;
    return doc.is_dirty() && (doc.path.has_value() || doc.text().char_count() > text::CharIndex());
}

} // namespace tovrin::app
