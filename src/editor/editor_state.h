#pragma once
// What the rest of the window asks of the editor between frames.

namespace tovrin::editor {

class EditorState {
public:
    // The editor takes the keyboard focus when it is next drawn.
    void request_focus();
    bool focus_requested() const;

private:
    bool focus_requested_ = false;
};

} // namespace tovrin::editor
