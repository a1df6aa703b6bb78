#include "tests/support/folder_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

void FolderTest::SetUp() {
    char pattern[] = "/tmp/korvane-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    previousFolder = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(folder.c_str()), 0);
}

void FolderTest::TearDown() {
    // A test skipped before its folder was made has nothing to put back.
    if (folder.empty()) return;
    if (chdir(previousFolder.c_str()) != 0) std::abort();
    // A test may have taken the owner's rights away to make a save fail.
    std::error_code ignored;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder, ignored);
}

void FolderTest::writeFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool FolderTest::fileExists(const std::string& name) { return std::filesystem::exists(name); }

std::string leftoverTemporaryFiles(const std::string& folder) {
    std::string names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        std::string name = e.path().filename().string();
        if (name.find(".korvane-") != std::string::npos) names += name + "\n";
    }
    return names;
}
