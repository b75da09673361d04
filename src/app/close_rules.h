#pragma once
// Whether a request to close the window may go ahead. Closing never drops unsaved text
// unless the user said so: it is kept in the session, or each tab that needs saving is
// asked about in turn (the close sequence) before the window is let go.

namespace tovrin::app {

class CloseState {
public:
    // The close sequence is done: the next request passes, and the App asks for it itself.
    void allow_and_request();
    bool allowed() const { return allowed_; }
    // Whether the App wants the window closed at the end of this frame; asking clears it.
    bool take_request();
    // The session written as the close began holds the unsaved texts it can keep.
    void set_session_keeps_texts(bool keeps) { session_keeps_texts_ = keeps; }
    bool session_keeps_texts() const { return session_keeps_texts_; }

private:
    bool allowed_ = false;
    bool wanted_ = false;
    bool session_keeps_texts_ = false;
};

} // namespace tovrin::app
