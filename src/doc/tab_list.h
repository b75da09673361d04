#pragma once
// The ordered tabs of the window, the current one and the tab-id counter. Once start-up
// has filled it the list is never empty. The operations return what happened; the App
// adds its own consequences (focus, settings page, session save).

#include "doc/tab.h"
#include "encoding/encoding.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tovrin::doc {

class TabList {
public:
    std::size_t size() const { return tabs_.size(); }
    bool empty() const { return tabs_.empty(); }
    Tab& operator[](std::size_t index) { return tabs_[index]; }
    const Tab& operator[](std::size_t index) const { return tabs_[index]; }
    // For iterating and indexing; tabs are added and removed only through the operations below.
    std::vector<Tab>& tabs() { return tabs_; }
    const std::vector<Tab>& tabs() const { return tabs_; }

    std::size_t current_index() const { return current_; }
    // Clamped to the list.
    void set_current(std::size_t index);
    Tab& current_tab() { return tabs_[current_]; }
    const Tab& current_tab() const { return tabs_[current_]; }
    std::optional<std::size_t> index_of(std::uint64_t tab_id) const;

    // The smallest number from 1 up that no untitled tab carries.
    std::uint32_t next_untitled_no() const;

    // A fresh untitled document, current; `eol` absent means the system's own, `system_eol`.
    Tab& new_document(encoding::Encoding encoding, std::optional<encoding::Eol> eol);
    // Appends and makes current; a lone empty, clean, untitled tab without loader is
    // replaced instead of kept.
    Tab& add_tab(Document document, std::optional<Loader> loader = std::nullopt);
    // Appends a tab rebuilt from the session, without the lone-tab replacement and without
    // changing the current tab.
    Tab& append_restored(Document document);
    // Tab ids from here on are above `id`, so that none repeats one a file still names.
    void skip_tab_ids_through(std::uint64_t id) { next_tab_id_ = std::max(next_tab_id_, id + 1); }

    struct Closed {
        bool closed = false;
        // The last tab was closed and a fresh untitled one took its place.
        bool made_fresh_tab = false;
    };
    // Removes the tab without asking; the right neighbour becomes current, or the left one
    // when the rightmost closes. The encoding and line ending are those of a fresh tab.
    Closed close_tab(std::size_t index, encoding::Encoding new_file_encoding,
                     std::optional<encoding::Eol> new_file_eol);

    // Self-check for tests, true once start-up has filled the list: not empty, the current
    // index inside it, tab ids unique and handed out by this list, every document sound.
    bool check_invariant() const;

private:
    Tab& append(Document document, std::optional<Loader> loader);

    std::vector<Tab> tabs_;
    std::size_t current_ = 0;
    std::uint64_t next_tab_id_ = 1;
};

} // namespace tovrin::doc
