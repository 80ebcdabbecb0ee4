/*
 * Maps small files from a temporary directory and checks their bytes, their size and the state
 * after a move, a close or a failed open. The directory is created before each test and removed
 * after it, and the process id in its name keeps test processes running side by side apart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/MappedFile.h"

namespace {

namespace fs = std::filesystem;

class MappedFileTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("mapped-file-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const char* name, const std::string& bytes) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are
        // written out before the path is returned and mapped.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
};

TEST_F(MappedFileTest, MapsTheWholeFileAndLetsItGo) {
    engine::MappedFile file;
    std::string error;
    // The explicit length of 5 keeps the zero byte; a string built from the bare literal would end
    // after "ab".
    ASSERT_TRUE(file.Open(Write("font.ttf", std::string("ab\0cd", 5)), error)) << error;
    ASSERT_EQ(file.size(), 5u);
    EXPECT_EQ(std::string(static_cast<const char*>(file.data()), file.size()), std::string("ab\0cd", 5));

    engine::MappedFile moved = std::move(file);
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(moved.isOpen());
    moved.Close();
    EXPECT_FALSE(moved.isOpen());
    EXPECT_EQ(moved.size(), 0u);
}

TEST_F(MappedFileTest, MissingAndEmptyFilesAreRefusedWithThePath) {
    const std::string missing = (dir / "missing.ttf").string();
    // This file exists but has no bytes to map, and it must be refused in the same way as one that
    // is not there.
    const std::string empty = Write("empty.ttf", "");
    for (const std::string& path : {missing, empty}) {
        engine::MappedFile file;
        std::string error;
        EXPECT_FALSE(file.Open(path, error)) << path;
        EXPECT_FALSE(file.isOpen());
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

}  // namespace
