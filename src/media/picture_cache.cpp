#include "media/picture_cache.h"

#include <algorithm>

#include "media/gif.h"

namespace kestrava {
namespace {

// Counted whole whether made yet or not.
size_t bytesOf(const Picture& picture) { return picture.data ? picture.data->count() * sizeof(std::uint32_t) : 0; }

}  // namespace

Result<Picture> PictureCache::load(const GameFolder& folder, std::string_view path) {
    // The file is identified before it is read: should it change in between,
    // the next load sees another identity and decodes it again.
    const long long readAt = settling_.now();
    const auto stamp = folder.stamp(path);
    if (!stamp) return Result<Picture>::fail(std::string(path) + " was not found");

    const auto held = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.path == path; });
    if (held != entries_.end()) {
        if (held->file.holds(stamp)) {
            entries_.splice(entries_.begin(), entries_, held);
            return Result<Picture>::ok(entries_.front().picture);
        }
        held_ -= bytesOf(held->picture);
        entries_.erase(held);
    }

    auto decoded = loadPicture(folder, path);
    if (!decoded) return decoded;
    ++decodes_;
    keep(Entry{std::string(path), settling_.keep(*stamp, readAt), decoded.value()});
    return decoded;
}

void PictureCache::keep(Entry entry) {
    held_ += bytesOf(entry.picture);
    entries_.push_front(std::move(entry));
    // The newest stays even when it alone is over the budget.
    while (held_ > budget_ && entries_.size() > 1) {
        held_ -= bytesOf(entries_.back().picture);
        entries_.pop_back();
    }
}

}  // namespace kestrava
