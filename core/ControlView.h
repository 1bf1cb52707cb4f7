#pragma once

#include "ControlList.h"

#include <cstddef>
#include <iterator>

namespace ovra {

// Read-only access to a list of controls: what the document lends out, so that nothing but
// its commands can write a control.
class ControlView {
public:
    ControlView(const ControlList& list) : list(&list) {} // NOLINT: a list reads as a view

    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = ControlRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = const ControlRecord*;
        using reference = const ControlRecord&;

        iterator() = default;
        explicit iterator(ControlList::const_iterator at) : at(at) {}
        reference operator*() const { return **at; }
        pointer operator->() const { return at->get(); }
        iterator& operator++() {
            ++at;
            return *this;
        }
        iterator operator++(int) { return iterator(at++); }
        iterator& operator--() {
            --at;
            return *this;
        }
        iterator operator--(int) { return iterator(at--); }
        iterator& operator+=(difference_type n) {
            at += n;
            return *this;
        }
        iterator operator+(difference_type n) const { return iterator(at + n); }
        iterator operator-(difference_type n) const { return iterator(at - n); }
        difference_type operator-(const iterator& other) const { return at - other.at; }
        reference operator[](difference_type n) const { return *at[n]; }
        auto operator<=>(const iterator&) const = default;

    private:
        ControlList::const_iterator at;
    };

    std::size_t size() const { return list->size(); }
    bool empty() const { return list->empty(); }
    const ControlRecord& operator[](std::size_t index) const { return *(*list)[index]; }
    const ControlRecord& back() const { return *list->back(); }
    iterator begin() const { return iterator(list->begin()); }
    iterator end() const { return iterator(list->end()); }

private:
    const ControlList* list;
};

} // namespace ovra
