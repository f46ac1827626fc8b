// The contact sheet: every generated picture in a grid with its file name,
// for reviewing the art at a glance.
#include <algorithm>

#include "media.h"

namespace mediagen {

// Lays the pictures out eight to a row in the order given, each centred in its box, with two lines
// of text beneath.
Image drawContactSheet(const std::vector<PictureFile>& pictures) {
    constexpr int cellW = 176, cellH = 152, cols = 8, boxW = 164, boxH = 124;
    // Rounds up so a part-filled last row still gets its height: 9 pictures give (9 + 7) / 8 = 2
    // rows.
    const int rows = (static_cast<int>(pictures.size()) + cols - 1) / cols;
    Image sheet(cols * cellW + 8, rows * cellH + 8, hex(0x202028));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto& p = pictures[i];
        const int cx = 8 + static_cast<int>(i % cols) * cellW, cy = 8 + static_cast<int>(i / cols) * cellH;
        // A checkerboard shows which pixels are transparent.
        for (int y = 0; y < boxH; ++y)
            for (int x = 0; x < boxW; ++x) sheet.set(cx + x, cy + y, ((x / 8 + y / 8) % 2) ? hex(0x707480) : hex(0x9094A0));
        Image shown = p.image;
        if (shown.w > boxW || shown.h > boxH) {
            // The smaller ratio makes both sides fit without changing the proportions. A 248x248
            // picture has ratios 0.66 and 0.5, so it becomes 124x124.
            const double f = std::min(static_cast<double>(boxW) / shown.w, static_cast<double>(boxH) / shown.h);
            Image opaque = shown;
            shown = resizedBox(opaque, std::max(1, static_cast<int>(shown.w * f)), std::max(1, static_cast<int>(shown.h * f)));
        } else {
            // Small pictures grow only by whole factors, at most 2, so a 32x32 picture would fit
            // three times but is shown at 64x64.
            const int k = std::max(1, std::min(boxW / shown.w, boxH / shown.h));
            shown = scaledNearest(shown, std::min(k, 2));
        }
        blit(sheet, shown, cx + (boxW - shown.w) / 2, cy + (boxH - shown.h) / 2);
        std::string name = p.path.substr(p.path.find_last_of('/') + 1);
        // Drops the last four characters, so it relies on a dot and a three-letter extension.
        name = name.substr(0, name.size() - 4);
        if (p.path.rfind("builtin/", 0) == 0) name = "b:" + name;
        drawText(sheet, cx, cy + boxH + 4, name, hex(0xF0F0F0));
        std::string caption = p.caption.substr(0, 27);
        drawText(sheet, cx, cy + boxH + 13, caption, hex(0xA0A8B8));
    }
    return sheet;
}

}  // namespace mediagen
