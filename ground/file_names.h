// The names of the program's files as the current folder holds them. The
// files come from DOS, which did not tell capitals from small letters: a
// folder copied from a DOS disk, or a FAT file system that lists its names
// in small letters, holds korvapar.dat or Korva89.dat where the program
// names KORVAPAR.DAT and KORVA89.DAT, and on DOS those were the same file.
// Such a file is used under the name it has. Two names that differ only in
// letter case are two files here, and either may be the one the user
// means: a name the folder holds in two spellings is refused. A file that
// is there in no spelling is made under the name as the program gives it.
//
// The folder is read with the getdents64 system call into a buffer on the
// stack: nothing is allocated, so the program may look a name up at every
// open.
#pragma once
#include <cstddef>

namespace fileNames {

// Room for a bare name of the program's and its end (KORVA89.DAT~ is the
// longest looked up).
constexpr std::size_t nameCapacity = 32;

struct FolderName {
    // The name to open or create: as the folder holds it, or as given when
    // no entry has it in any spelling, when the folder cannot be read, or
    // when the name given is no bare name that fits.
    char name[nameCapacity];
    // Two or more entries spell it differently: name and second are two of
    // them, the spelling given first when it is one.
    bool twoSpellings;
    char second[nameCapacity];
};

FolderName lookUp(const char* name);

// The German sentence for two spellings: "KORVAPAR.DAT und korvapar.dat:
// zwei Dateien, deren Namen sich nur in Groß- und Kleinschreibung
// unterscheiden; eine davon umbenennen oder entfernen".
void describeTwoSpellings(const FolderName& found, char* into, std::size_t size);

// The name to open or create for an operation that ends the program when
// the folder holds it in two spellings: with the runtime error 5 (access
// denied) at place for the name as given, the sentence above beside it.
FolderName nameToUse(const char* name, const char* place);

}  // namespace fileNames
