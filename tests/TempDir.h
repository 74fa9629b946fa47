#pragma once

#include <stdlib.h>
#include <string.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

// A fresh directory for one test, removed with everything in it afterwards.
// Throws when the directory or a file in it cannot be made, so that the test
// fails at once instead of writing elsewhere.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kelvora-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create the test directory " + pattern + ": " +
                                     strerror(errno));
        path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Writes `contents` to the file `name` in the directory and returns its path.
    std::string Write(const std::string& name, const std::string& contents) const {
        const std::string file = path + "/" + name;
        std::ofstream out(file, std::ios::binary);
        out << contents;
        out.close();
        if (!out) throw std::runtime_error("cannot write the test file " + file);
        return file;
    }

    std::string path;
};
