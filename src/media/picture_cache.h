// Pictures decoded once and shared. Every screen that shows a picture file
// gets the same decoded pixels; the file is decoded again when it may have
// changed on disk since: by the rule the kept skill files follow
// (kept_stamp.h), the file its path stands for now must be the very file
// decoded, unchanged and settled. So a player's own picture replaced while
// the game runs is seen the next time it is loaded, even on a file system
// whose clock cannot tell two quick writes apart.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <utility>

#include "media/picture.h"
#include "state/result.h"
#include "ui/game_folder.h"
#include "ui/kept_stamp.h"

namespace kestrava {

class PictureCache {
public:
    // Decoded pixels kept beyond what the screens still hold, in bytes; the
    // least recently used go first. The game's own pictures take about 12 MB.
    explicit PictureCache(size_t budget = 16u << 20, StampSettling settling = StampSettling())
        : budget_(budget), settling_(std::move(settling)) {}

    // The picture file at a game path, decoded when it is not held yet or may
    // have changed on disk; a missing or broken file is a failure the caller sees.
    Result<Picture> load(const GameFolder& folder, std::string_view path);

    // How many files were decoded so far (a picture shown again is not).
    int decodes() const { return decodes_; }
    // The pictures held now.
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string path;  // the game path asked for
        KeptStamp file;
        Picture picture;
    };

    void keep(Entry entry);

    std::list<Entry> entries_;  // the most recently used first
    size_t budget_;
    StampSettling settling_;
    size_t held_ = 0;  // bytes of pixels in entries_
    int decodes_ = 0;
};

}  // namespace kestrava
