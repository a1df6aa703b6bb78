#include "ground/file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ground/runtime_error.h"

namespace fileNames {

namespace {

char capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The same letters in either case, as DOS compared names; only ASCII
// letters have a case there, as in every name of the program's.
bool sameLetters(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (capital(*a) != capital(*b)) return false;
    return *a == *b;
}

// As much of the name as fits, and its end.
void copyName(char (&into)[nameCapacity], const char* name) {
    std::size_t length = ::strnlen(name, nameCapacity - 1);
    std::memcpy(into, name, length);
    into[length] = '\0';
}

}  // namespace

FolderName lookUp(const char* name) {
    FolderName found{};
    copyName(found.name, name);
    std::size_t length = std::strlen(name);
    if (length == 0 || length >= nameCapacity || std::strchr(name, '/')) return found;
    int folder;
    do folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (folder < 0 && errno == EINTR);
    if (folder < 0) return found;  // opened by the name as given, as before
    // The spellings found: the given one, and up to two others.
    bool given = false;
    int others = 0;
    char other[2][nameCapacity] = {};
    alignas(dirent64) char entries[4096];
    for (;;) {
        ssize_t size = ::getdents64(folder, entries, sizeof entries);
        if (size <= 0) break;  // the end, or a folder that cannot be read further: what was found so far
        for (ssize_t at = 0; at < size;) {
            const dirent64* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            if (!sameLetters(entry->d_name, name)) continue;
            if (std::strcmp(entry->d_name, name) == 0) given = true;
            else if (others < 2) copyName(other[others++], entry->d_name);
            else ++others;
        }
    }
    ::close(folder);
    int spellings = (given ? 1 : 0) + others;
    if (spellings == 1 && !given) copyName(found.name, other[0]);
    if (spellings >= 2) {
        found.twoSpellings = true;
        if (!given) copyName(found.name, other[0]);
        copyName(found.second, given ? other[0] : other[1]);
    }
    return found;
}

void describeTwoSpellings(const FolderName& found, char* into, std::size_t size) {
    std::snprintf(into, size,
                  "%s und %s: zwei Dateien, deren Namen sich nur in Groß- und Kleinschreibung unterscheiden; eine "
                  "davon umbenennen oder entfernen",
                  found.name, found.second);
}

FolderName nameToUse(const char* name, const char* place) {
    FolderName found = lookUp(name);
    if (found.twoSpellings) {
        char note[sizeof ProgramExit::note];
        describeTwoSpellings(found, note, sizeof note);
        runtimeError(errorNumber::accessDenied, place, name, 0, note);
    }
    return found;
}

}  // namespace fileNames
