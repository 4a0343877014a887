#include "tests/story/support/memory_source.h"

#include <algorithm>
#include <cstring>

namespace story::testing {

std::size_t MemorySource::Read(unsigned char* buffer, std::size_t size) {
    // The bytes may have shrunk since the last read.
    const std::size_t from = std::min(at_, bytes.size());
    const std::size_t n = std::min(size, bytes.size() - from);
    std::memcpy(buffer, bytes.data() + from, n);
    at_ = from + n;
    return n;
}

}  // namespace story::testing
