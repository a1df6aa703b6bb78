// Nothing is allocated while the program runs: a whole evening of work
// through every menu function, with the global operator new counting, and
// every call of the C library's allocator counted too, for what the
// libraries below the program (the hashes of the change journal, say)
// might allocate.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "tests/support/journal_fixture.h"
#include "tests/support/program_fixture.h"

namespace {

long allocations = 0;
long libraryAllocations = 0;
bool counting = false;

}  // namespace

// The C allocator's entry points of this test program stand in front of
// the C library's own, for every library it links; the sanitizers bring
// allocators of their own, which these would bypass.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool libraryAllocationsCounted = false;
#else
constexpr bool libraryAllocationsCounted = true;
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) noexcept {
    if (counting) ++libraryAllocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    if (counting) ++libraryAllocations;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    if (counting) ++libraryAllocations;
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    if (counting) ++libraryAllocations;
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** p, std::size_t alignment, std::size_t size) noexcept {
    if (counting) ++libraryAllocations;
    *p = __libc_memalign(alignment, size);
    return *p ? 0 : ENOMEM;
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    if (counting) ++libraryAllocations;
    return __libc_memalign(alignment, size);
}
void free(void* p) noexcept { __libc_free(p); }
}
#endif

namespace {

void* allocate(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    if (counting) ++allocations;
    void* p = nullptr;
    std::size_t a = static_cast<std::size_t>(alignment);
    if (posix_memalign(&p, a < sizeof(void*) ? sizeof(void*) : a, size ? size : 1) != 0) throw std::bad_alloc();
    return p;
}

}  // namespace

// Every form of the global operator new of this test program counts, and
// every delete gives back what it got.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

class NoAllocation : public ProgramTest {
protected:
    // Runs the program with the queued keys and counts the allocations of
    // the run alone. The scripted back end's own lists have room enough
    // beforehand, so what counts is the program's.
    long allocationsOfRun() {
        script::shown.reserve(5000);
        script::pauses.reserve(100);
        allocations = 0;
        counting = true;
        int code = run();
        counting = false;
        EXPECT_EQ(code, 0) << exitMessage;
        EXPECT_FALSE(script::ranOutOfKeys);
        EXPECT_LT(script::shown.size(), script::shown.capacity());
        return allocations;
    }
};

TEST_F(NoAllocation, AWholeEveningOfWorkAllocatesNothing) {
    // The editor: create the year file, append three days, change one.
    script::type("rj");
    script::type("r");
    script::type("n3.2.\r120\rKöln\r9\rr\rj");
    script::type("n4.2.\r35\rBonn, Siegburg\r6.5\rg\rj");
    script::type("n10.2.\r300\rHamburg\r12\rz\rn\r\r\r\r\rj");
    script::type("z");
    script::type("a\r99\r\r\r\rj");
    script::type("e");
    // The three reports, each shown and printed; the meal statement has
    // three pages before its summary.
    script::type("fj");
    script::type("kj");
    script::type("v   j");
    // The parameter screen: name, kilometre rate and an allowance changed.
    script::type("paErika Mustermann\r10.45\r3\r36\re");
    script::type("e");
    libraryAllocations = 0;
    long counted = allocationsOfRun();
    EXPECT_EQ(counted, 0);
    EXPECT_EQ(libraryAllocations, 0);

    // The evening did its work.
    EXPECT_EQ(readFile("KORVA88.DAT").size(), 4u * 59);
    EXPECT_EQ(readFile("KORVA88.DAT")[2 * 59 + 9], 99);  // the changed day's kilometres
    EXPECT_GT(readFile("LPT1").size(), 1000u);
    std::vector<unsigned char> parameters = readFile("KORVAPAR.DAT");
    ASSERT_EQ(parameters.size(), 90u);
    EXPECT_EQ(std::string(parameters.begin() + 6, parameters.begin() + 22), "Erika Mustermann");
}

// Each save appends to the journal: hashing the year file, the journal's
// last line and the new entry, all in fixed buffers.
TEST_F(NoAllocation, AnEveningWithAChangeJournalAllocatesNothing) {
    journalFixture::startJournal();  // before the year file: no days
    script::type("rj");
    script::type("rn3.2.\r120\rKöln\r9\rr\rja\r99\r\r\r\rje");
    script::type("re");
    script::type("e");
    libraryAllocations = 0;
    EXPECT_EQ(allocationsOfRun(), 0);
    EXPECT_EQ(libraryAllocations, 0);
    EXPECT_EQ(journalFixture::lines("KORVA88.JRN").size(), 4u);
}

// The counting itself: an allocation in the window is seen, by operator new
// and by the C allocator.
TEST_F(NoAllocation, TheCountSeesAnAllocation) {
    static int* volatile kept;  // volatile: the pair is not optimised away
    allocations = 0;
    counting = true;
    kept = new int(3);
    counting = false;
    EXPECT_EQ(allocations, 1);
    delete kept;

    if (!libraryAllocationsCounted) GTEST_SKIP() << "the sanitizers' allocator is not counted";
    static char* volatile copy;
    libraryAllocations = 0;
    counting = true;
    copy = strdup("x");
    counting = false;
    EXPECT_EQ(libraryAllocations, 1);
    std::free(copy);
}

}  // namespace
