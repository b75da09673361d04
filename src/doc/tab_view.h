#pragma once
// What the editor shows of a tab's document: the row at the top of the view, how far the view
// is scrolled sideways, the x the caret keeps across vertical moves and whether the caret is to
// be brought into view. An edit of the text (undo and redo too) forgets the kept x and brings
// the caret into view. The view sees an edit as a new revision of its document when it is next
// asked, so code that edits a document needs no view. It also keeps the rectangle of a column
// selection, whose corners may lie past the ends of the lines they are on.

#include "doc/document.h"
#include "text/units.h"

#include <cstdint>
#include <optional>

namespace tovrin::doc {

// A column selection's rectangle: from the anchor's corner to the head's, each a line and an x
// along that line from its start (a wrapped line's rows laid end to end).
struct ColumnBlock {
    text::LineIndex anchor_line;
    text::Points anchor_x;
    text::LineIndex head_line;
    text::Points head_x;
    friend bool operator==(const ColumnBlock&, const ColumnBlock&) = default;
};

class TabView {
public:
    // A view of no document yet: the first document it is asked about is taken as it is.
    TabView() = default;
    // A view of `document` as it is now, scrolled to its start.
    explicit TabView(const Document& document)
        : doc_id_(document.doc_id()), revision_(document.revision()) {}

    text::LineIndex top_line;
    text::RowIndex top_row;
    text::Points scroll_x;

    // The x the caret keeps across vertical moves, from the start of its row.
    std::optional<text::Points> preferred_x(const Document& document);
    void keep_x(const Document& document, text::Points x);
    void forget_x() { preferred_x_.reset(); }

    // The caret is to be brought into view in the next frame.
    void reveal_caret() { reveal_caret_ = true; }
    // Whether the caret is to be brought into view; asking takes the request.
    bool take_reveal_request(const Document& document);

    // The rectangle kept with keep_column_block, while the document still has the selection
    // it was kept with and no edit came since.
    std::optional<ColumnBlock> column_block(const Document& document);
    void keep_column_block(const Document& document, ColumnBlock block);

private:
    void follow_edits(const Document& document);

    struct KeptBlock {
        ColumnBlock block;
        Selection primary;
        ExtraRanges extra;
    };
    std::optional<KeptBlock> column_block_;

    std::optional<text::Points> preferred_x_;
    bool reveal_caret_ = false;
    // The document and revision seen last; document ids start at 1.
    std::uint64_t doc_id_ = 0;
    std::uint64_t revision_ = 0;
};

} // namespace tovrin::doc
