#pragma once

#include <string>

namespace story {

// One open story file, read line by line as UTF-8 (see README, "Story files").
class StoryReader {
public:
    StoryReader() = default;
    ~StoryReader();
    StoryReader(const StoryReader&) = delete;
    StoryReader& operator=(const StoryReader&) = delete;

    // Throws InOutError when the file cannot be opened or read.
    void Open(const std::string& path);
    // The next line without its line end, at most 255 characters; empty at the end.
    std::string ReadLine();
    bool AtEnd() const;
    void Close();
};

}  // namespace story
