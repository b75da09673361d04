/*
 * Keeps a view in step with its document by comparing ids and revisions whenever it is asked
 * something. Each question or kept value first goes through follow_edits, which on a new revision
 * drops the kept x and rectangle and requests the caret. Several edits between two questions thus
 * count as one.
 */
#include "doc/tab_view.h"

#include <utility>

namespace tovrin::doc {

void TabView::follow_edits(const Document& document) {
    if (document.doc_id() != doc_id_) {
        doc_id_ = document.doc_id();
        revision_ = document.revision();
        return;
    }
    if (document.revision() != revision_) {
        revision_ = document.revision();
        preferred_x_.reset();
        column_block_.reset();
        reveal_caret_ = true;
    }
}

std::optional<text::Points> TabView::preferred_x(const Document& document) {
    follow_edits(document);
    return preferred_x_;
}

// Catching up comes first, or an edit not yet seen would drop the new x at the next question.
void TabView::keep_x(const Document& document, text::Points x) {
    follow_edits(document);
    preferred_x_ = x;
}

bool TabView::take_reveal_request(const Document& document) {
    follow_edits(document);
    return std::exchange(reveal_caret_, false);
}

std::optional<ColumnBlock> TabView::column_block(const Document& document) {
    follow_edits(document);
    // Selecting alone does not change the revision, so the ranges are compared as well.
    if (!column_block_ || column_block_->primary != Selection{document.anchor, document.head} ||
        column_block_->extra != document.extra_ranges) {
        return std::nullopt;
    }
    return column_block_->block;
}

void TabView::keep_column_block(const Document& document, ColumnBlock block) {
    follow_edits(document);
    column_block_ = KeptBlock{block, {document.anchor, document.head}, document.extra_ranges};
}

} // namespace tovrin::doc
