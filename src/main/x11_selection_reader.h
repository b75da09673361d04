#pragma once
// Reading the CLIPBOARD selection from another program: UTF8_STRING, or STRING from an owner
// that has no UTF-8, taken whole or in pieces (INCR) as the owner sends it. Each step is
// driven by the event that answers the last one.

#include "main/x11_atoms.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tovrin::runner::x11 {

// A finished read: the text (empty when the owner has none), or nothing when it offered text
// that did not come through.
using ReadResult = std::optional<std::string>;

class SelectionReader {
public:
    // `finished` gets each read's result once; `progress` is called as pieces come in.
    SelectionReader(Display* display, Window window, const Atoms& atoms,
                    std::function<void(ReadResult)> finished, std::function<void()> progress);

    bool reading() const { return stage_ != Stage::Idle; }
    // Asks the owner for the text; the caller has seen that the owner is another program.
    void start();
    // Forgets the read in progress without a result.
    void abandon();

    void on_notify(const XSelectionEvent& event);
    void on_property(const XPropertyEvent& event);

private:
    enum class Stage : std::uint8_t { Idle, AwaitingAnswer, Incremental };

    void ask(Atom target);
    void finish(ReadResult result);
    ReadResult text_of(const Property& property) const;

    Display* display_;
    Window window_;
    const Atoms& atoms_;
    std::function<void(ReadResult)> finished_;
    std::function<void()> progress_;
    Stage stage_ = Stage::Idle;
    Atom target_ = None;
    Atom property_ = None;
    unsigned reads_ = 0;
    Property pieces_;
    std::size_t announced_ = 0;
};

} // namespace tovrin::runner::x11
