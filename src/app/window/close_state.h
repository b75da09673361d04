#pragma once
// Whether a request to close the window may go ahead. Closing never drops unsaved text
// unless the user said so: it is kept in the session, or each tab that needs saving is
// asked about in turn (the close sequence) before the window is let go.

#include <functional>

namespace tovrin::doc {
struct Tab;
class TabList;
} // namespace tovrin::doc

namespace tovrin::app {

class DialogStack;
class WindowPort;

class CloseState {
public:
    bool allowed() const { return allowed_; }

    // The close asks about the tab: it needs saving, and no session written at the close
    // keeps its text.
    bool asks_about(const doc::Tab& tab) const;
    // Whether the close would ask about no tab, given whether a session holding the unsaved
    // texts it can keep was just written.
    bool keeps_every_text(const doc::TabList& tabs, bool session_written);

    // The frame's close step. A close the sequence finished is sent to the window; then a
    // request of this frame passes when it is allowed or `keeps_every_text` (which writes the
    // session first) says nothing would be asked about; otherwise the window refuses it and,
    // unless a question is up already, the sequence asks about the first tab. Says whether a
    // request passed.
    bool run_frame_step(bool close_requested, doc::TabList& tabs, DialogStack& dialogs,
                        WindowPort& window, const std::function<bool()>& keeps_every_text);

    // Asks about the next tab the close asks about, or, with none left, allows the close and
    // asks the window for it at the end of the frame.
    void run_sequence(doc::TabList& tabs, DialogStack& dialogs);

private:
    bool allowed_ = false;
    bool wanted_ = false;
    bool session_keeps_texts_ = false;
};

} // namespace tovrin::app
