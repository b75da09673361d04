#include "app/files/needs_saving.h"

namespace tovrin::app {

bool needs_saving(const Tab& tab) {
    const Document& doc = tab.document;
    return doc.is_dirty() && (doc.path.has_value() || doc.text().char_count() > CharIndex());
}

} // namespace tovrin::app
