/*
 * Gives a test a uniquely named directory under the system's temporary one and deletes it with the
 * object. Failing to create or write throws; failing to clean up is ignored, as a destructor must
 * not throw.
 */
#include "tests/story/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace story::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "story-test-XXXXXX").string();
    // mkdtemp fills in the X's in place.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // A test may have taken away the owner's rights, without which the entries could not be
    // removed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close, which flushes and may fail itself.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file.string();
}

}  // namespace story::testing
