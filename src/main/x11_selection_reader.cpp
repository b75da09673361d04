#include "main/x11_selection_reader.h"

#include "encoding/utf8.h"

#include <string>

namespace tovrin::runner::x11 {

SelectionReader::SelectionReader(Display* display, Window window, const Atoms& atoms,
                                 std::function<void(ReadResult)> finished,
                                 std::function<void()> progress)
    : display_(display), window_(window), atoms_(atoms), finished_(std::move(finished)),
      progress_(std::move(progress)) {}

void SelectionReader::start() {
    abandon();
    // A property of its own for each read, so that the late answers of an abandoned read are
    // told apart from this one's.
    const std::string name = "TOVRIN_CLIPBOARD_" + std::to_string(reads_++ % 4);
    property_ = XInternAtom(display_, name.c_str(), False);
    XDeleteProperty(display_, window_, property_);
    ask(atoms_.utf8_string);
}

void SelectionReader::ask(Atom target) {
    target_ = target;
    stage_ = Stage::AwaitingAnswer;
    XConvertSelection(display_, atoms_.clipboard, target, property_, window_, CurrentTime);
}

void SelectionReader::abandon() {
    if (stage_ != Stage::Idle) {
        XDeleteProperty(display_, window_, property_);
    }
    stage_ = Stage::Idle;
    pieces_ = {};
    announced_ = 0;
}

void SelectionReader::finish(ReadResult result) {
    abandon();
    finished_(std::move(result));
}

void SelectionReader::on_notify(const XSelectionEvent& event) {
    if (stage_ != Stage::AwaitingAnswer || event.selection != atoms_.clipboard ||
        event.target != target_ || (event.property != None && event.property != property_)) {
        return;
    }
    if (event.property == None) {
        // Refused: an owner without UTF-8 may still have Latin-1; one without either holds
        // no text at all.
        if (target_ == atoms_.utf8_string) {
            ask(atoms_.string);
        } else {
            finish(std::string());
        }
        return;
    }
    const std::optional<Property> answer = take_property(display_, window_, property_);
    if (!answer) {
        finish(std::nullopt);
        return;
    }
    if (answer->type != atoms_.incr) {
        finish(text_of(*answer));
        return;
    }
    // Taking the INCR property asked for the first piece.
    long announced = 0;
    if (answer->bytes.size() >= sizeof(long)) {
        announced = *reinterpret_cast<const long*>(answer->bytes.data());
    }
    announced_ = announced > 0 ? static_cast<std::size_t>(announced) : 0;
    stage_ = Stage::Incremental;
    progress_();
}

void SelectionReader::on_property(const XPropertyEvent& event) {
    if (stage_ != Stage::Incremental || event.window != window_ || event.atom != property_ ||
        event.state != PropertyNewValue) {
        return;
    }
    std::optional<Property> piece = take_property(display_, window_, property_);
    if (!piece) {
        finish(std::nullopt);
        return;
    }
    if (!piece->bytes.empty()) {
        pieces_.type = piece->type;
        pieces_.format = piece->format;
        pieces_.bytes += piece->bytes;
        progress_();
        return;
    }
    // An empty piece ends the transfer; an owner that announced text but sent none failed.
    if (pieces_.bytes.empty() && announced_ > 0) {
        finish(std::nullopt);
        return;
    }
    if (pieces_.type == None) {
        pieces_.type = piece->type;
    }
    const Property whole = std::move(pieces_);
    finish(text_of(whole));
}

ReadResult SelectionReader::text_of(const Property& property) const {
    if (property.format != 8) {
        return std::nullopt;
    }
    if (property.type == atoms_.string) {
        return utf8_from_latin1(property.bytes);
    }
    if (property.type == atoms_.utf8_string || property.type == atoms_.text_plain_utf8) {
        return encoding::decode_utf8_lossy(property.bytes).text;
    }
    return std::nullopt;
}

} // namespace tovrin::runner::x11
