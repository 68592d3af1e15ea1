/*
 * Creates a uniquely named directory on construction and deletes it on destruction; copying is
 * disabled because two owners would both delete it.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// A fresh folder under the system's temporary folder, removed with its contents.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "glyphica-test-XXXXXX").string();
        // mkdtemp replaces the six X characters in the string itself, so `pattern` holds the real
        // path afterwards.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        _path = pattern;
    }
    ~TempFolder()
    {
        // With an error_code, a failed removal is not thrown out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(std::string_view name) const { return _path / name; }

private:
    std::filesystem::path _path;
};
