// File writers (GIF, PNG, standard MIDI, PCM WAV) and the readers the
// self-check uses to prove that what was written decodes back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

namespace mediagen {

// An indexed picture ready for a GIF: at most 256 colours; `transparent` is
// the palette index of the see-through pixels, or -1.
struct Indexed {
    int w = 0, h = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> index;
    int transparent = -1;
};

// Reduces a canvas to at most 256 colours (255 when it has transparent
// pixels). Pictures with few colours keep them exactly; others go through a
// median cut, optionally with a light ordered dither against banding.
Indexed quantize(const Image& im, bool dither);
std::string encodeGif(const Indexed& pic);
// Decodes the first image of a GIF (used by the self-check); returns false
// with a reason when the data is not a well-formed GIF.
bool decodeGif(const std::string& data, Indexed& out, std::string& why);

std::string encodePng(const Image& im);
// An indexed PNG (palette, and the transparent colour in a tRNS chunk), for
// pictures with few colours and a see-through background: the icons.
std::string encodePng(const Indexed& pic);
// Decodes an indexed PNG as this writer makes it (stored deflate blocks, no
// row filters); returns false with a reason for anything else or any damage.
bool decodePng(const std::string& data, Indexed& out, std::string& why);

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

}  // namespace mediagen
