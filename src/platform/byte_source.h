#pragma once
// Bytes handed to a file write stretch by stretch, so that a big file is written from the
// pieces that already hold it in memory, or from a buffer encoded anew for each stretch, never
// from one flat copy of the whole.

#include <span>
#include <string_view>

namespace tovrin::platform {

class ByteSource {
public:
    ByteSource() = default;
    ByteSource(const ByteSource&) = default;
    ByteSource& operator=(const ByteSource&) = default;
    virtual ~ByteSource() = default;

    // Goes back to the first stretch. A write may need the bytes more than once (a write in
    // place after the replacement was refused) and begins every pass with this.
    virtual void restart() = 0;
    // The next stretch, as one or more pieces in order, valid until the next call; empty once
    // every byte was given.
    virtual std::span<const std::string_view> next() = 0;
};

// The bytes of one string, in one stretch.
class ViewSource final : public ByteSource {
public:
    explicit ViewSource(std::string_view bytes) : bytes_(bytes) {}

    void restart() override { given_ = false; }
    std::span<const std::string_view> next() override {
        if (given_ || bytes_.empty()) {
            return {};
        }
        given_ = true;
        return {&bytes_, 1};
    }

private:
    std::string_view bytes_;
    bool given_ = false;
};

} // namespace tovrin::platform
