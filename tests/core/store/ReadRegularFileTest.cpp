// A regular file read whole, or mapped, as it is on disk, whatever its size
// against the reader's own steps; and what is not one, or is too large, said
// so. A mapping keeps the bytes it showed when the file is replaced.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/store/Paths.h"

namespace qv::paths {
namespace {

class ReadRegularFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("read-regular-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        const auto file = dir_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::filesystem::path dir_;
};

TEST_F(ReadRegularFile, GivesTheFileWholeAtAnySize) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                                   std::size_t{65537}, std::size_t{3} << 20}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = char(i * 131 % 251);
        const FileRead read = readRegularFile(write("file", bytes));
        EXPECT_EQ(read.state, FileRead::State::read);
        EXPECT_EQ(read.bytes, bytes);
        const FileMapped mapped = mapRegularFile(dir_ / "file");
        EXPECT_EQ(mapped.state, FileRead::State::read);
        EXPECT_EQ(mapped.file.bytes(), bytes);
    }
}

TEST_F(ReadRegularFile, SaysWhatItDidNotRead) {
    const auto file = write("file", std::string(100, 'x'));
    std::filesystem::create_symlink(file, dir_ / "link");
    EXPECT_EQ(readRegularFile(dir_ / "none").state, FileRead::State::missing);
    EXPECT_EQ(readRegularFile(dir_).state, FileRead::State::notRegular);
    EXPECT_EQ(readRegularFile(dir_ / "link", {.followLinks = false}).state, FileRead::State::notRegular);
    EXPECT_EQ(readRegularFile(dir_ / "link").bytes, std::string(100, 'x'));
    const FileRead large = readRegularFile(file, {.mostBytes = 99});
    EXPECT_EQ(large.state, FileRead::State::tooLarge);
    EXPECT_TRUE(large.bytes.empty());
    EXPECT_EQ(readRegularFile(file, {.mostBytes = 100}).bytes, std::string(100, 'x'));

    EXPECT_EQ(mapRegularFile(dir_ / "none").state, FileRead::State::missing);
    EXPECT_EQ(mapRegularFile(dir_).state, FileRead::State::notRegular);
    EXPECT_EQ(mapRegularFile(dir_ / "link", {.followLinks = false}).state, FileRead::State::notRegular);
    const FileMapped mappedLarge = mapRegularFile(file, {.mostBytes = 99});
    EXPECT_EQ(mappedLarge.state, FileRead::State::tooLarge);
    EXPECT_TRUE(mappedLarge.file.bytes().empty());
}

TEST_F(ReadRegularFile, AMappingKeepsItsBytesWhenTheFileIsReplaced) {
    const auto file = write("file", std::string(5000, 'a'));
    FileMapped mapped = mapRegularFile(file);
    ASSERT_TRUE(writeFileAtomically(file, std::string(7000, 'b')));
    EXPECT_EQ(mapped.file.bytes(), std::string(5000, 'a'));
    EXPECT_EQ(mapRegularFile(file).file.bytes(), std::string(7000, 'b'));
    // Moved, the mapping is the new owner's alone.
    MappedFile moved = std::move(mapped.file);
    EXPECT_TRUE(mapped.file.bytes().empty());
    EXPECT_EQ(moved.bytes(), std::string(5000, 'a'));
}

}  // namespace
}  // namespace qv::paths
