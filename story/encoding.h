#pragma once

#include <cstddef>
#include <string>

namespace story {

// Strict UTF-8 check fed in pieces: no overlong forms, no surrogates, nothing
// above U+10FFFF. A sequence may be split across pieces.
class Utf8Validator {
public:
    // False once the bytes so far cannot be the start of valid UTF-8.
    bool Feed(const unsigned char* bytes, std::size_t size);
    // True when everything fed is valid and no sequence is left open.
    bool Complete() const { return valid_ && pending_ == 0; }

private:
    bool valid_ = true;
    int pending_ = 0;  // continuation bytes still expected
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
};

// Appends one Windows-1252 byte as UTF-8. The five bytes the code page leaves
// undefined become the C1 controls of the same value.
void AppendWindows1252(std::string& out, unsigned char byte);

}  // namespace story
