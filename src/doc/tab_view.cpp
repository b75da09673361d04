#include "doc/tab_view.h"

#include <utility>

namespace tovrin {

void TabView::follow_edits(const Document& document) {
    if (document.doc_id() != doc_id_) {
        doc_id_ = document.doc_id();
        revision_ = document.revision();
        return;
    }
    if (document.revision() != revision_) {
        revision_ = document.revision();
        preferred_x_.reset();
        reveal_caret_ = true;
    }
}

std::optional<Points> TabView::preferred_x(const Document& document) {
    follow_edits(document);
    return preferred_x_;
}

void TabView::keep_x(const Document& document, Points x) {
    follow_edits(document);
    preferred_x_ = x;
}

bool TabView::take_reveal_request(const Document& document) {
    follow_edits(document);
    return std::exchange(reveal_caret_, false);
}

} // namespace tovrin
