// A runtime error carries the system's error (errno) of the call that
// failed, taken where it is thrown: what runs while it unwinds (a journal
// entry taken back, a file closed) may change errno before anyone reads it.
// An error that no system call caused carries 0.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "ground/record_file.h"
#include "ground/runtime_error.h"
#include "tests/support/folder_fixture.h"

namespace {

class RuntimeErrorCause : public FolderTest {};

TEST_F(RuntimeErrorCause, TheSystemsErrorTravelsWithTheRuntimeError) {
    writeFile("short.dat", {1, 2, 3});
    const unsigned char bytes[] = {'x'};
    const struct {
        const char* what;
        std::function<void()> fails;
        int code, systemError;
    } cases[] = {
        {"open of a missing file", [] { recordFile::openForReadWrite("missing.dat", "test"); },
         errorNumber::fileNotFound, ENOENT},
        {"save into a missing folder",
         [&bytes] { recordFile::replaceFile("no/such/folder.dat", bytes, sizeof bytes, "test"); },
         errorNumber::fileNotFound, ENOENT},
        {"short read, no system error",
         [] {
             unsigned char into[59];
             recordFile::readRecord(recordFile::openForReadWrite("short.dat", "test"), into, sizeof into, "short.dat",
                                    "test");
         },
         errorNumber::diskReadError, 0},
        {"arithmetic, errno left over from before",
         [] {
             errno = EIO;
             runtimeError(errorNumber::floatingPointOverflow, "real arithmetic");
         },
         errorNumber::floatingPointOverflow, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.fails();
            ADD_FAILURE() << "no runtime error";
        } catch (const ProgramExit& e) {
            errno = 0;  // as anything run while unwinding may leave it
            EXPECT_EQ(e.code, c.code);
            EXPECT_EQ(e.systemError, c.systemError);
        }
    }
}

}  // namespace
