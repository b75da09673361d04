/*
 * Keeps the window's tabs in a vector, with the current one as an index into it. New documents and
 * opened ones go through add_tab, which may drop a lone placeholder and makes the new tab current,
 * while restored ones go straight to append, where both ways meet and the tab gets its id. Closing
 * a tab shifts the index so that it still names a tab, and refills the list when it runs empty.
 */
#include "doc/tab_list.h"

#include <algorithm>

namespace tovrin::doc {
namespace {

bool is_replaceable_placeholder(const Tab& tab) {
    const Document& doc = tab.document;
    // A tab whose file is still being read can be empty and clean too, so the loader test keeps it
    // from being replaced.
    return !doc.path && doc.text().char_count() == text::CharIndex() && !doc.is_dirty() &&
           !tab.loader;
}

} // namespace

void TabList::set_current(std::size_t index) {
    // The empty case comes first because size() - 1 would wrap round to a huge index.
    current_ = tabs_.empty() ? 0 : std::min(index, tabs_.size() - 1);
}

std::optional<std::size_t> TabList::index_of(std::uint64_t tab_id) const {
    const auto found =
        std::ranges::find_if(tabs_, [&](const Tab& tab) { return tab.tab_id == tab_id; });
    if (found == tabs_.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - tabs_.begin());
}

std::uint32_t TabList::next_untitled_no() const {
    std::vector<std::uint32_t> taken;
    for (const Tab& tab : tabs_) {
        if (!tab.document.path) {
            taken.push_back(tab.document.untitled_no);
        }
    }
    // The scan below relies on rising order: with 1, 2 and 4 taken, the candidate climbs to 3 and
    // 4 ends the search. Zeros and duplicates lie below the candidate and are passed over.
    std::ranges::sort(taken);
    std::uint32_t candidate = 1;
    for (const std::uint32_t number : taken) {
        if (number == candidate) {
            ++candidate;
        } else if (number > candidate) {
            break;
        }
    }
    return candidate;
}

Tab& TabList::new_document(encoding::Encoding encoding, std::optional<encoding::Eol> eol) {
    Document document(next_untitled_no());
    document.encoding = encoding;
    document.eol = eol.value_or(encoding::system_eol);
    return add_tab(std::move(document));
}

Tab& TabList::add_tab(Document document, std::optional<Loader> loader) {
    if (tabs_.size() == 1 && is_replaceable_placeholder(tabs_.front())) {
        tabs_.clear();
    }
    Tab& tab = append(std::move(document), std::move(loader));
    current_ = tabs_.size() - 1;
    return tab;
}

Tab& TabList::append_restored(Document document) {
    return append(std::move(document), {});
}

Tab& TabList::append(Document document, std::optional<Loader> loader) {
    // The reference handed back lasts until the list next changes, since adding a tab may move
    // them all.
    Tab& tab = tabs_.emplace_back(Tab{.document = std::move(document),
                                      .loader = std::move(loader),
                                      .tab_id = next_tab_id_++,
                                      .changed_on_disk = false});
    tab.view = TabView(tab.document);
    return tab;
}

bool TabList::check_invariant() const {
    if (tabs_.empty() || current_ >= tabs_.size()) {
        return false;
    }
    std::vector<std::uint64_t> ids;
    for (const Tab& tab : tabs_) {
        if (tab.tab_id == 0 || tab.tab_id >= next_tab_id_ || !tab.document.check_invariant()) {
            return false;
        }
        ids.push_back(tab.tab_id);
    }
    std::ranges::sort(ids);
    return std::ranges::adjacent_find(ids) == ids.end();
}

TabList::Closed TabList::close_tab(std::size_t index, encoding::Encoding new_file_encoding,
                                   std::optional<encoding::Eol> new_file_eol) {
    if (index >= tabs_.size()) {
        return {};
    }
    tabs_.erase(tabs_.begin() + static_cast<std::ptrdiff_t>(index));
    Closed result{.closed = true};
    if (tabs_.empty()) {
        new_document(new_file_encoding, new_file_eol);
        result.made_fresh_tab = true;
    }
    // With three tabs and the last current, closing index 0 moves current from 2 to 1, the same
    // tab. Closing index 1 while it is current leaves 1, now the right neighbour.
    if ((current_ > index || current_ >= tabs_.size()) && current_ > 0) {
        --current_;
    }
    return result;
}

} // namespace tovrin::doc
