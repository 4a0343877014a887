#pragma once

#include <cstddef>
#include <string>

namespace story {

// Where a story's bytes come from. The run opens the story once for each pass.
class StorySource {
public:
    virtual ~StorySource() = default;

    // Starts reading the story at path from its beginning. Throws InOutError.
    virtual void Open(const std::string& path) = 0;
    // Up to size bytes of the story; 0 at its end. Throws InOutError.
    virtual std::size_t Read(unsigned char* buffer, std::size_t size) = 0;
    // Throws InOutError.
    virtual void Close() = 0;
};

// Story files. Only a regular file is a story: a device may never end, and a
// pipe or socket cannot be read a second time. Each error names the path.
class FileSource final : public StorySource {
public:
    FileSource() = default;
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    void Open(const std::string& path) override;
    std::size_t Read(unsigned char* buffer, std::size_t size) override;
    void Close() override;

private:
    int fd_ = -1;
    std::string path_;  // for the detail of an error
};

}  // namespace story
