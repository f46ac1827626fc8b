// A picture as the game holds it: where it came from and its decoded pixels.
// Decoded pixels never change, so every copy of a picture shares one block of
// them: copying a picture copies a pointer, not the pixels.
//
// A picture decoded from a file may be made whole (its palette indexes turned
// into pixels) only when its pixels are first asked for: a picture no face
// ever draws (the automation console draws none, a headless battle none)
// never costs the memory and time of its pixels. Its size and whether it is
// opaque are known from the start.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kestrava {

using Pixels = std::vector<std::uint32_t>;  // 0xAARRGGBB, row by row

// The shared pixels of a picture, ready or made on first use.
class PictureData {
public:
    explicit PictureData(Pixels pixels)
        : count_(pixels.size()),
          opaque_(!pixels.empty() && std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p >> 24 == 0xFF; })),
          pixels_(std::move(pixels)) {
        std::call_once(made_, [] {});
        made_flag_ = true;
    }
    // Pixels that `make` makes, count of them, when first asked for; `make`
    // runs at most once, on whichever thread asks first.
    PictureData(std::function<Pixels()> make, std::size_t count, bool opaque)
        : count_(count), opaque_(opaque), make_(std::move(make)) {}
    PictureData(const PictureData&) = delete;
    PictureData& operator=(const PictureData&) = delete;

    const Pixels& pixels() const {
        std::call_once(made_, [this] {
            pixels_ = make_();
            make_ = nullptr;
            made_flag_ = true;
        });
        return pixels_;
    }
    std::size_t count() const { return count_; }
    bool opaque() const { return opaque_; }
    // Whether the pixels have been made; for the tests.
    bool made() const { return made_flag_.load(); }

private:
    std::size_t count_;
    bool opaque_;
    mutable std::once_flag made_;
    mutable std::function<Pixels()> make_;
    mutable Pixels pixels_;
    mutable std::atomic<bool> made_flag_{false};
};

struct Picture {
    // A path relative to the game folder ("gif/Mon51.gif"), "builtin:<Name>"
    // for a picture of the picture store, or "" for the empty picture.
    std::string source;
    int width = 0;
    int height = 0;
    std::shared_ptr<const PictureData> data;  // null for the empty picture

    // A picture holding these pixels, width x height of them.
    static Picture of(std::string source, int width, int height, Pixels pixels) {
        return Picture{std::move(source), width, height, std::make_shared<const PictureData>(std::move(pixels))};
    }

    bool isEmpty() const { return !data || data->count() == 0; }
    // The pixels, made now if they are not yet; none for the empty picture.
    const Pixels& pixels() const {
        static const Pixels none;
        return data ? data->pixels() : none;
    }
    // Every pixel fully opaque: a face can draw it without blending.
    bool opaque() const { return data && data->opaque(); }
    std::uint32_t at(int x, int y) const { return pixels()[static_cast<size_t>(y * width + x)]; }
    // Whether both hold the very same block of pixels (not merely equal ones).
    bool sharesPixelsWith(const Picture& other) const { return data && data == other.data; }

    // Equal pictures have the same source, size and pixels; shared pixels are
    // not compared one by one.
    bool operator==(const Picture& other) const {
        if (source != other.source || width != other.width || height != other.height) return false;
        if (data == other.data || (isEmpty() && other.isEmpty())) return true;
        return data && other.data && pixels() == other.pixels();
    }
};

}  // namespace kestrava
