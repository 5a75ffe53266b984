/*
 * Writes small files into a temporary folder and checks that both readers return the exact bytes,
 * or nothing when there is no file to read. The fixture makes the folder before each test and
 * removes it afterwards.
 */
#include "engine/base/ReadFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

class ReadFileTest : public ::testing::Test {
protected:
    // The process id in the name keeps test programs running side by side out of each other's
    // folder.
    ReadFileTest() : folder_(fs::temp_directory_path() / ("read_file_test_" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
    }
    ~ReadFileTest() override {
        // The overload with an error code does not throw on a failed removal, which in a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path write(const std::string& name, const std::string& bytes) const {
        const fs::path file = folder_ / name;
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    fs::path folder_;
};

TEST_F(ReadFileTest, ReadsEveryByteOrNothing) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // nothing: the path names no file
    };
    // The length is given because the zero byte would otherwise end the string after "a". The rest
    // are bytes that a text-mode read could change or stop at.
    const std::string binary("a\0b\r\n\xff\x1a", 7);
    const Case cases[] = {{"text.txt", "one line\nand another"},
                          {"binary.bin", binary},
                          {"empty.txt", ""},
                          {"missing.txt", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = c.content ? write(c.name, *c.content) : folder_ / c.name;
        EXPECT_EQ(engine::readFileText(file), c.content);
        const auto bytes = engine::readFileBytes(file);
        // An empty file has to give an empty value and a missing one no value, so the two stay
        // apart.
        ASSERT_EQ(bytes.has_value(), c.content.has_value());
        if (bytes) {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.content);
        }
    }
}

// On POSIX systems a folder can be opened for reading, so a successful open alone does not prove
// there is a file.
TEST_F(ReadFileTest, AFolderIsNotAFile) {
    EXPECT_EQ(engine::readFileBytes(folder_), std::nullopt);
    EXPECT_EQ(engine::readFileText(folder_), std::nullopt);
}

}  // namespace
