// Preloaded into the program by the signal test. Qt hands the finished print
// spool to CUPS with cupsPrintFile; this one, in its place, writes the spool's
// name to the file named in YARNSPIN_HELD_SPOOL and then waits for good, as a
// busy print server would keep it, so that the program can be ended while its
// spool is there.
#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int cupsPrintFile(const char*, const char* filename, const char*, int, cups_option_t*) {
    if (const char* note = std::getenv("YARNSPIN_HELD_SPOOL")) {
        // Written whole, then renamed, so that the test never reads half a name.
        const std::string part = std::string(note) + ".part";
        if (FILE* file = std::fopen(part.c_str(), "w")) {
            std::fprintf(file, "%s\n", filename);
            std::fclose(file);
            std::rename(part.c_str(), note);
        }
    }
    for (;;)
        pause();
}
