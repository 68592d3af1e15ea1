#pragma once

#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

// The packaged files as the game finds them through GLYPHICA_ASSETS, with
// settings records of the test's own: everything but Settings/ is linked, the
// records (the themes among them) are copies that SetRecord replaces. SetTemplate puts a description
// of the test's own in place of a packaged one.
class AssetsCopy {
public:
    AssetsCopy()
    {
        const std::filesystem::path packaged = GLYPHICA_ASSETS_DIR;
        std::filesystem::create_directories(_folder / "Settings");
        for (const auto& entry : std::filesystem::directory_iterator(packaged))
            if (entry.path().filename() != "Settings")
                std::filesystem::create_directory_symlink(entry.path(), _folder.path() / entry.path().filename());
        std::filesystem::copy(packaged / "Settings", _folder.path() / "Settings", std::filesystem::copy_options::recursive);
    }

    void SetRecord(const std::string& name, const nlohmann::json& record)
    {
        std::ofstream(_folder / "Settings" / (name + ".json"), std::ios::trunc) << record.dump(2);
    }

    void SetTemplate(const std::string& name, const std::string& description)
    {
        const std::filesystem::path templates = _folder / "Templates";
        if (std::filesystem::is_symlink(templates)) {
            std::filesystem::remove(templates);
            std::filesystem::create_directory(templates);
            for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GLYPHICA_ASSETS_DIR) / "Templates"))
                std::filesystem::create_symlink(entry.path(), templates / entry.path().filename());
        }
        std::filesystem::remove(templates / (name + ".json"));
        std::ofstream(templates / (name + ".json")) << description;
    }

    const std::filesystem::path& path() const { return _folder.path(); }
    // For the game's environment.
    std::string Variable() const { return "GLYPHICA_ASSETS=" + path().string(); }

private:
    TempFolder _folder;
};
