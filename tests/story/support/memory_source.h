#pragma once

#include <cstddef>
#include <string>

#include "story/source.h"

namespace story::testing {

// A story held in memory, the same for every path. The bytes may be changed
// at any time, also in the middle of a pass: reading goes on from where it
// was, in what the bytes are then.
class MemorySource final : public StorySource {
public:
    std::string bytes;

    void Open(const std::string&) override { at_ = 0; }
    std::size_t Read(unsigned char* buffer, std::size_t size) override;
    void Close() override {}

private:
    std::size_t at_ = 0;
};

}  // namespace story::testing
