#include "main/x11_selection_owner.h"

#include <X11/Xatom.h>
#include <algorithm>
#include <array>

namespace tovrin::runner::x11 {
namespace {

// A reader that has not taken a piece for this long is taken to have gone.
constexpr auto stalled_after = std::chrono::seconds(30);
// Pieces of at most this size keep every round trip short.
constexpr std::size_t largest_piece = std::size_t{4} << 20;

} // namespace

SelectionOwner::SelectionOwner(Display* display, Window window, const Atoms& atoms)
    : display_(display), window_(window), atoms_(atoms),
      piece_(std::min(largest_piece, largest_request_bytes(display))) {}

bool SelectionOwner::own(std::shared_ptr<const std::string> text) {
    XSetSelectionOwner(display_, atoms_.clipboard, window_, CurrentTime);
    if (XGetSelectionOwner(display_, atoms_.clipboard) != window_) {
        held_.reset();
        return false;
    }
    held_ = std::move(text);
    return true;
}

void SelectionOwner::on_clear(const XSelectionClearEvent& clear) {
    if (clear.selection == atoms_.clipboard) {
        held_.reset();
    }
}

void SelectionOwner::on_request(const XSelectionRequestEvent& request) {
    // Readers from before the ICCCM name no property: the target's name is the property.
    const Atom property = request.property != None ? request.property : request.target;
    const bool answered =
        request.selection == atoms_.clipboard && held_ && answer(request, property);
    XEvent notify{};
    notify.xselection.type = SelectionNotify;
    notify.xselection.display = display_;
    notify.xselection.requestor = request.requestor;
    notify.xselection.selection = request.selection;
    notify.xselection.target = request.target;
    notify.xselection.property = answered ? property : None;
    notify.xselection.time = request.time;
    XSendEvent(display_, request.requestor, False, NoEventMask, &notify);
}

bool SelectionOwner::answer(const XSelectionRequestEvent& request, Atom property) {
    if (request.target == atoms_.targets) {
        const std::array<Atom, 5> targets = {atoms_.targets, atoms_.utf8_string,
                                             atoms_.text_plain_utf8, atoms_.text, atoms_.string};
        XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets.data()),
                        static_cast<int>(targets.size()));
        return true;
    }
    if (request.target == atoms_.utf8_string || request.target == atoms_.text_plain_utf8) {
        send(request.requestor, property, request.target, held_);
        return true;
    }
    if (request.target == atoms_.text) {
        send(request.requestor, property, atoms_.utf8_string, held_);
        return true;
    }
    if (request.target == atoms_.string) {
        send(request.requestor, property, atoms_.string,
             std::make_shared<const std::string>(latin1_from_utf8(*held_)));
        return true;
    }
    return false;
}

void SelectionOwner::send(Window reader, Atom property, Atom type,
                          std::shared_ptr<const std::string> data) {
    if (data->size() <= piece_) {
        XChangeProperty(display_, reader, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data->data()),
                        static_cast<int>(data->size()));
        return;
    }
    // Another request for the same property starts that transfer over.
    std::erase_if(transfers_, [&](const Transfer& transfer) {
        return transfer.reader == reader && transfer.property == property;
    });
    XSelectInput(display_, reader, PropertyChangeMask);
    // The size is a lower bound for the reader, so one beyond a long's range is capped.
    const long size = static_cast<long>(std::min<std::size_t>(data->size(), 0x7FFFFFFF));
    XChangeProperty(display_, reader, property, atoms_.incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    transfers_.push_back({reader, property, type, std::move(data), 0, Clock::now()});
}

void SelectionOwner::on_property(const XPropertyEvent& event) {
    if (event.state != PropertyDelete) {
        return;
    }
    const auto transfer = std::ranges::find_if(transfers_, [&](const Transfer& t) {
        return t.reader == event.window && t.property == event.atom;
    });
    if (transfer == transfers_.end()) {
        return;
    }
    const std::size_t count = std::min(piece_, transfer->data->size() - transfer->sent);
    // The last piece is an empty one.
    XChangeProperty(display_, transfer->reader, transfer->property, transfer->type, 8,
                    PropModeReplace,
                    reinterpret_cast<const unsigned char*>(transfer->data->data() + transfer->sent),
                    static_cast<int>(count));
    transfer->sent += count;
    transfer->last_move = Clock::now();
    if (count == 0) {
        end(transfer);
    }
}

void SelectionOwner::drop_stalled(Clock::time_point now) {
    for (auto transfer = transfers_.begin(); transfer != transfers_.end();) {
        if (now - transfer->last_move > stalled_after) {
            end(transfer);
            transfer = transfers_.begin();
        } else {
            ++transfer;
        }
    }
}

void SelectionOwner::end(std::vector<Transfer>::iterator transfer) {
    const Window reader = transfer->reader;
    transfers_.erase(transfer);
    if (std::ranges::none_of(transfers_, [&](const Transfer& t) { return t.reader == reader; })) {
        XSelectInput(display_, reader, NoEventMask);
    }
}

} // namespace tovrin::runner::x11
