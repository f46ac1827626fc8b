// The desktop face's own settings, kept in the player's folder beside the
// saves: "desktop.ini" (an INI file), which holds only the zoom. The game's
// Config.ksc is the core's and knows nothing of it.
#pragma once

#include <filesystem>
#include <optional>

namespace kestrava {

class DesktopSettings {
public:
    static constexpr const char* kFileName = "desktop.ini";

    explicit DesktopSettings(std::filesystem::path file) : file_(std::move(file)) {}

    // The zoom the player chose last, as a percentage; none when the player
    // has chosen none (or went back to the screen's own with Ctrl+0), or the
    // file holds something that is no zoom step.
    std::optional<int> zoom() const;
    // Remembers the zoom for the next start; none forgets it. False when the
    // file cannot be written: the zoom still holds for this run.
    bool setZoom(std::optional<int> percent) const;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace kestrava
