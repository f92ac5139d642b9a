/*
 * Shared helpers for the library's API tests: the paths of the sample drawings, whole-file reads
 * and writes in binary mode, a fixture that gives each test an empty folder of its own under the
 * system temporary folder and removes it afterwards, and a guard that points TMPDIR at a folder
 * for its lifetime so that a test can list what the library left there.
 */
#pragma once

#include "rurozu/rurozu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

inline std::string Sample(const std::string& name) {
    return std::string(RUROZU_EXAMPLES_DIR) + "/" + name;
}

inline std::vector<std::byte> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads to the end of the stream; a file that cannot be opened gives an empty vector, as the
    // stream yields no characters.
    std::vector<char> chars{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::byte> bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return std::byte(c); });
    return bytes;
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A folder of its own for each test.
class ApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The suite and test names make the folder distinct for each test; remove_all first clears
        // whatever a run that stopped early left there.
        dir = fs::temp_directory_path() /
              ("rurozu-api-" + std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

// Makes a folder the library's temporary folder while it exists: what the library leaves
// behind there shows.
class TemporaryFolderWatch {
public:
    explicit TemporaryFolderWatch(const fs::path& path) : path(path) {
        fs::create_directories(path);
        // The previous TMPDIR is kept so that the destructor can restore it; an unset or empty
        // value is restored as unset.
        if (const char* old = std::getenv("TMPDIR")) oldTmp = old;
        setenv("TMPDIR", path.c_str(), 1);
    }
    ~TemporaryFolderWatch() {
        if (oldTmp.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", oldTmp.c_str(), 1);
    }

    std::vector<std::string> LeftBehind() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(path))
            names.push_back(e.path().filename().string());
        return names;
    }

private:
    fs::path path;
    std::string oldTmp;
};
