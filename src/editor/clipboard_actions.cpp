#include "editor/clipboard_actions.h"

#include "editor/column_selection.h"
#include "editor/doc_spans.h"

namespace tovrin::editor {
namespace {

// The selection, or the caret's line with its break.
text::CharRange copied_range(const doc::Document& document) {
    return has_selection(document) ? selection_span(document)
                                   : line_with_break(document, document.line_of(document.head));
}

// A copied line always ends with a line feed, so that pasting it back makes a line of its own.
void copy(const doc::Document& document, text::CharRange range, const EditorInput& input) {
    std::string text = text_of(document, range);
    if (!has_selection(document) && !text.ends_with('\n')) {
        text += '\n';
    }
    if (input.copy_to_clipboard) {
        input.copy_to_clipboard(text);
    }
}

std::optional<std::string> read(const EditorInput& input) {
    return input.read_clipboard ? input.read_clipboard() : std::string();
}

// A clipboard that could not be read leaves the document as it was.
InputEffect paste(doc::Document& document, const EditorInput& input) {
    const std::optional<std::string> text = read(input);
    if (!text) {
        return InputEffect::None;
    }
    // replace turns each CR LF and each lone CR into one LF.
    const text::CharRange selection = selection_span(document);
    document.replace(selection.start, selection.end, *text, doc::EditKind::Other);
    if (!text->empty()) {
        document.close_history();
    }
    return InputEffect::TextChanged;
}

} // namespace

InputEffect run_column_clipboard_action(input::ClipboardAction action, doc::Document& document,
                                        doc::TabView& view, TextLayout& layout,
                                        const EditorInput& input) {
    if (action == input::ClipboardAction::Paste) {
        const std::optional<std::string> text = read(input);
        return text ? paste_into_columns(document, view, layout, *text) : InputEffect::None;
    }
    if (input.copy_to_clipboard) {
        input.copy_to_clipboard(column_text(document));
    }
    return action == input::ClipboardAction::Cut ? delete_in_columns(document, view, layout, false)
                                                 : InputEffect::None;
}

InputEffect run_clipboard_action(input::ClipboardAction action, doc::Document& document,
                                 const EditorInput& input) {
    switch (action) {
    case input::ClipboardAction::Copy:
        copy(document, copied_range(document), input);
        return InputEffect::None;
    case input::ClipboardAction::Cut: {
        const text::CharRange range = copied_range(document);
        copy(document, range, input);
        document.replace(range.start, range.end, {}, doc::EditKind::Other);
        return InputEffect::TextChanged;
    }
    case input::ClipboardAction::Paste:
        return paste(document, input);
    }
    return InputEffect::None;
}

} // namespace tovrin::editor
