// make-story KIND STORY ANSWERS: writes a generated benchmark story (see
// bench/stories.h for the kinds) and its answers, for timing fill-story.
#include <exception>
#include <iostream>

#include "bench/stories.h"

int main(int argc, char** argv) {
    bench::Story story;
    if (argc != 4 || !bench::ParseStory(argv[1], story)) {
        std::cerr << "usage: make-story " << bench::StoryNames() << " STORY ANSWERS\n";
        return 2;
    }
    try {
        bench::WriteStory(story, argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "make-story: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
