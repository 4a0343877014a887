#pragma once

#include <cstddef>
#include <string_view>

namespace story {

// SipHash-1-3 under a key drawn at random once per process. Stories are shared
// files, so their names may be chosen to collide under any fixed hash; under
// a key they cannot see, they cannot.
std::size_t NameHash(std::string_view name);

}  // namespace story
