// Runs in a private X server: the clipboard against a second clipboard of its own and against
// a plain Xlib program that answers (or does not) as other programs do.

// clang-format off
// Before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>
// clang-format on

#include "main/gl_window.h"
#include "main/sdl_session.h"
#include "main/x11_clipboard.h"
#include "main/x11_errors.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <atomic>
#include <thread>

namespace tovrin::runner {
namespace {

using namespace std::chrono_literals;

// Another program holding the CLIPBOARD: it answers a STRING request with `latin1` and refuses
// every other target, or never answers at all.
class OtherOwner {
public:
    enum class Answers { LatinOneOnly, Nothing };

    OtherOwner(Answers answers, std::string latin1)
        : display_(XOpenDisplay(nullptr)), answers_(answers), latin1_(std::move(latin1)) {
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
        // Taking the selection is only a request in Xlib's buffer. The XSync after it waits until
        // the server has handled it, so a paster on another connection finds this owner as soon as
        // the constructor returns.
        XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
        XSync(display_, False);
        // Started last, when all that serve() uses is set up. From here until the join the display
        // connection belongs to this thread alone.
        thread_ = std::thread([this] { serve(); });
    }
    ~OtherOwner() {
        // The order matters: the flag lets serve() leave its loop, the join waits for that, and
        // only then may the connection it was using be closed.
        stop_ = true;
        thread_.join();
        XCloseDisplay(display_);
    }

private:
    void serve() {
        // Polls with XPending instead of blocking in XNextEvent, which would not notice stop_
        // while no event came in.
        while (!stop_) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                // A silent owner still takes the request off its queue but sends nothing, so the
                // reader is left to its own time limit.
                if (event.type == SelectionRequest && answers_ != Answers::Nothing) {
                    answer(event.xselectionrequest);
                }
            }
            std::this_thread::sleep_for(5ms);
        }
    }
    void answer(const XSelectionRequestEvent& request) {
        XEvent notify{};
        notify.xselection.type = SelectionNotify;
        notify.xselection.requestor = request.requestor;
        notify.xselection.selection = request.selection;
        notify.xselection.target = request.target;
        // A property of None tells the requestor that the target is refused. It stays so for all
        // targets but STRING.
        notify.xselection.property = None;
        if (request.target == XA_STRING) {
            // The text is put on the requestor's window before the notification goes out, since
            // the requestor reads the property once it is told of it.
            XChangeProperty(display_, request.requestor, request.property, XA_STRING, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(latin1_.data()),
                            static_cast<int>(latin1_.size()));
            notify.xselection.property = request.property;
        }
        XSendEvent(display_, request.requestor, False, NoEventMask, &notify);
        // Pushes the answer out at once instead of leaving it buffered until the thread next looks
        // at its queue.
        XFlush(display_);
    }

    Display* display_;
    Window window_;
    Atom clipboard_;
    Answers answers_;
    std::string latin1_;
    // Set by the destroying thread while serve() reads it, hence atomic.
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

std::unique_ptr<X11Clipboard> connect() {
    auto clipboard = X11Clipboard::connect(nullptr, 0);
    EXPECT_TRUE(clipboard);
    return clipboard;
}

TEST(X11Clipboard, CarriesTextsBeyondOneRequestBetweenPrograms) {
    auto copier = connect();
    auto paster = connect();
    std::string text;
    // Adds lines up to 20 MiB. The running number makes each line different, so a piece lost or
    // out of order shows, and the characters of several bytes may fall across the border of two
    // pieces.
    for (int line = 0; text.size() < (std::size_t{20} << 20); ++line) {
        text += "line " + std::to_string(line) + " with a café, ünïcödé and €\n";
    }
    copier->set_text(text);
    const X11Clipboard::ReadOutcome pasted = paster->text(3s);
    EXPECT_EQ(pasted.status, X11Clipboard::Read::Done);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both texts of 20 MiB on a
    // failure.
    EXPECT_TRUE(pasted.text == text) << pasted.text.size() << " bytes of " << text.size();
    EXPECT_TRUE(paster->text(3s).text == text) << "read again";

    // The roles change: the first copier has lost the clipboard and must now ask for the text, not
    // return its own old one.
    paster->set_text("short");
    const X11Clipboard::ReadOutcome back = copier->text(3s);
    EXPECT_EQ(back.status, X11Clipboard::Read::Done);
    EXPECT_EQ(back.text, "short");
    EXPECT_EQ(paster->text(3s).text, "short")
        << "a program reads its own copy without a round trip";
}

TEST(X11Clipboard, ReadsWhatOtherOwnersOfferAndGivesUpOnSilentOnes) {
    auto paster = connect();
    {
        // The byte E9 is é in Latin-1, while the text expected back is UTF-8. The reader has to
        // fall back to STRING, the one target this owner answers.
        const OtherOwner latin1(OtherOwner::Answers::LatinOneOnly, "caf\xE9");
        const X11Clipboard::ReadOutcome read = paster->text(3s);
        EXPECT_EQ(read.status, X11Clipboard::Read::Done);
        EXPECT_EQ(read.text, "café");
    }
    {
        const OtherOwner silent(OtherOwner::Answers::Nothing, "");
        const auto asked = std::chrono::steady_clock::now();
        // The read must end as failed near its limit of 300 ms; the bound of 3 s below leaves room
        // for a slow machine.
        EXPECT_EQ(paster->text(300ms).status, X11Clipboard::Read::Failed);
        EXPECT_LT(std::chrono::steady_clock::now() - asked, 3s);
    }
    {
        const OtherOwner latin1(OtherOwner::Answers::LatinOneOnly, "next");
        // The same paster is used again, so the request it gave up on must neither block the next
        // read nor supply its result.
        EXPECT_EQ(paster->text(3s).text, "next") << "a read after an abandoned one";
    }
}

// Xlib's own handler ends the process on the first protocol error.
TEST(X11Errors, AProtocolErrorDoesNotEndTheProgram) {
    const WindowOptions options{
        .title = "errors", .app_id = "tovrin-test", .width = 64, .height = 64, .icon_rgba = {}};
    auto sdl = SdlSession::start(options);
    ASSERT_TRUE(sdl) << sdl.error();
    auto window = GlWindow::open(options);
    ASSERT_TRUE(window) << window.error();
    survive_x_errors(window->window());

    // Xlib keeps one error handler for the whole process, so the one installed above also covers
    // errors on this second connection.
    Display* display = XOpenDisplay(nullptr);
    const unsigned char byte = 0;
    XChangeProperty(display, 0x7fffff, XA_STRING, XA_STRING, 8, PropModeReplace, &byte, 1);
    // XChangeProperty only queues its request. The round trip makes the server's error arrive
    // here, while the connection is still open.
    XSync(display, False);
    XCloseDisplay(display);
    SUCCEED();
}

} // namespace
} // namespace tovrin::runner
