/*
 * Moves and destroys blocks so that one object at a time owns the memory and gives it back.
 */
#include "platform/huge_pages.h"

#include <utility>

namespace tovrin::platform {

HugePageBlock::HugePageBlock(HugePageBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

HugePageBlock& HugePageBlock::operator=(HugePageBlock&& other) noexcept {
    // Without this check, self-assignment would release the memory being kept.
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

HugePageBlock::~HugePageBlock() {
    release();
}

} // namespace tovrin::platform
