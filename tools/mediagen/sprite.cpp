/*
 * Builds shaded pixel sprites from simple shapes. Each shape call takes the next part number from
 * current_ and records part, ramp and tone level for the pixels it covers, with later shapes
 * overwriting earlier ones. Nothing has a colour until render looks the levels up in the ramps and
 * compares neighbouring part numbers to place the lines. Call order is therefore depth order: what
 * lies at the back must be drawn first.
 */
#include "sprite.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

namespace {
// Direction toward the light, very nearly of unit length. As y grows downward, the negative x and
// y put the light at the upper left, and positive z points at the viewer.
constexpr double kLx = -0.55, kLy = -0.65, kLz = 0.52;

// Turns a light value into an index for Ramp::tone, 0 being the darkest. Values below 0 or above 1
// are fine, because the outer bands are open-ended.
int levelOf(double light) {
    if (light < 0.12) return 0;
    if (light < 0.52) return 1;
    if (light < 0.82) return 2;
    return 3;
}
}  // namespace

// The tones run from dark to light in the order levelOf counts them. The base itself is tone 1,
// leaving one shadow below it and two highlights above.
Ramp rampFrom(Rgb base) {
    // Shadows lean cool, lights lean warm: the usual pixel-art hue shift.
    Ramp r;
    r.tone[0] = mix(scale(base, 0.52), {40, 30, 90}, 0.22);
    r.tone[1] = base;
    r.tone[2] = mix(mix(base, {255, 255, 255}, 0.28), {255, 240, 180}, 0.08);
    r.tone[3] = mix(base, {255, 255, 240}, 0.62);
    return r;
}

// Every shape writes through here, after raising current_. Pixels outside the canvas are dropped,
// so shapes may overhang the edges.
void Sprite::put(int x, int y, int ramp, double light, bool lined) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const auto i = static_cast<size_t>(y * w_ + x);
    part_[i] = current_;
    level_[i] = levelOf(light);
    ramp_[i] = ramp;
    // The lined flag is kept per part, not per pixel. The list grows only when a part lands a
    // pixel on the canvas, and numbers skipped in between are filled with true; render looks up
    // only parts that own pixels.
    if (lined_.size() <= static_cast<size_t>(current_)) lined_.resize(static_cast<size_t>(current_) + 1, true);
    lined_[static_cast<size_t>(current_)] = lined;
}

// Shades the ellipse as the front of a rounded solid: the offset from the centre, divided by the
// radii, serves as the surface normal.
void Sprite::ellipse(double cx, double cy, double rx, double ry, int ramp, bool lined) {
    ++current_;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            const double d = nx * nx + ny * ny;
            if (d > 1.0) continue;
            const double nz = std::sqrt(1.0 - d);
            // The light is 0.25 plus 0.75 times the normal's dot product with the light direction.
            // At the centre the normal is (0, 0, 1), giving 0.25 + 0.75 * 0.52 = 0.64, which is
            // level 2.
            put(x, y, ramp, 0.5 + 0.75 * (nx * kLx + ny * kLy + nz * kLz) - 0.25, lined);
        }
}

void Sprite::limb(double x0, double y0, double x1, double y1, double r0, double r1, int ramp, bool lined) {
    ++current_;
    const double len2 = (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
    const double rmax = std::max(r0, r1);
    for (int y = static_cast<int>(std::floor(std::min(y0, y1) - rmax)); y <= static_cast<int>(std::ceil(std::max(y0, y1) + rmax)); ++y)
        for (int x = static_cast<int>(std::floor(std::min(x0, x1) - rmax)); x <= static_cast<int>(std::ceil(std::max(x0, x1) + rmax)); ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Position along the axis of the point nearest this pixel. Clamping it rounds off both
            // ends, and a zero-length limb stays at t = 0, which makes a disc of radius r0.
            double t = len2 > 0 ? ((px - x0) * (x1 - x0) + (py - y0) * (y1 - y0)) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            const double qx = x0 + (x1 - x0) * t, qy = y0 + (y1 - y0) * t;
            // The radius tapers evenly: from 4 to 2, it is 3 halfway along.
            const double r = r0 + (r1 - r0) * t;
            const double dx = px - qx, dy = py - qy;
            const double d = std::sqrt(dx * dx + dy * dy) / r;
            if (d > 1.0) continue;
            const double nx = r > 0 ? dx / r : 0, ny = r > 0 ? dy / r : 0;
            // The max keeps a rounding error at the rim from putting a negative number under the
            // root.
            const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
            put(x, y, ramp, 0.5 + 0.75 * (nx * kLx + ny * kLy + nz * kLz) - 0.25, lined);
        }
}

// Fills by scanline with the even-odd rule, so where an outline overlaps itself the doubled area
// stays empty. With no points the bounds stay inverted and nothing is drawn.
void Sprite::poly(const std::vector<std::pair<double, double>>& pts, int ramp, double tilt, bool lined) {
    ++current_;
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& p : pts) {
        minX = std::min(minX, p.first);
        maxX = std::max(maxX, p.first);
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        const double sy = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            const auto& a = pts[i];
            const auto& b = pts[(i + 1) % pts.size()];
            // Counting only one end of each edge makes a corner exactly on the scanline count
            // properly, and it leaves out horizontal edges, which would divide by zero below.
            if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy))
                xs.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings pair up as entry and exit. A pixel is filled when its centre lies
        // within the span: 2.0 to 5.0 fills x = 2, 3 and 4.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x <= static_cast<int>(std::floor(xs[i + 1] - 0.5)); ++x) {
                // Flat faces: lit toward the upper left, with `tilt` turning
                // the face toward (+) or away from (-) the light.
                const double u = (x - minX) / std::max(1.0, maxX - minX), v = (y - minY) / std::max(1.0, maxY - minY);
                // With no tilt the light falls from 0.62 at the upper left, level 2, toward 0.07
                // at the lower right, level 0.
                put(x, y, ramp, 0.62 + tilt - 0.25 * u - 0.3 * v, lined);
            }
    }
}

// An ellipse in one fixed tone, without lines around it. The level indexes Ramp::tone directly, so
// it must be 0 to 3.
void Sprite::dot(double cx, double cy, double rx, double ry, int ramp, int level) {
    ++current_;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            if (nx * nx + ny * ny > 1.0) continue;
            put(x, y, ramp, 0, false);
            // Replaces the level put has just derived from the light. The bounds test is repeated
            // because put skips outside pixels without reporting it.
            if (x >= 0 && y >= 0 && x < w_ && y < h_) level_[static_cast<size_t>(y * w_ + x)] = level;
        }
}

void Sprite::flatPoly(const std::vector<std::pair<double, double>>& pts, int ramp, int level) {
    poly(pts, ramp, 0, false);
    // The part number is still the one poly took, so this finds exactly the pixels just filled; it
    // has to run before another shape starts.
    for (size_t i = 0; i < part_.size(); ++i)
        if (part_[i] == current_) level_[i] = level;
}

void Sprite::pixel(int x, int y, int ramp, int level) {
    ++current_;
    put(x, y, ramp, 0, false);
    if (x >= 0 && y >= 0 && x < w_ && y < h_) level_[static_cast<size_t>(y * w_ + x)] = level;
}

void Sprite::line(double x0, double y0, double x1, double y1, int ramp, int level) {
    ++current_;
    // One step per pixel of the longer axis leaves no gaps, and the minimum of 1 avoids dividing
    // by zero when both ends coincide. From (0,0) to (4,2), four steps give y = 0, 1, 1, 2, 2.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)))));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const int x = static_cast<int>(std::floor(x0 + (x1 - x0) * t + 0.5)), y = static_cast<int>(std::floor(y0 + (y1 - y0) * t + 0.5));
        put(x, y, ramp, 0, false);
        if (x >= 0 && y >= 0 && x < w_ && y < h_) level_[static_cast<size_t>(y * w_ + x)] = level;
    }
}

Image Sprite::render(Rgb outline) const {
    Image im(w_, h_, {}, false);
    // Positions off the canvas report -1, the same as empty pixels.
    auto partAt = [&](int x, int y) { return (x < 0 || y < 0 || x >= w_ || y >= h_) ? -1 : part_[static_cast<size_t>(y * w_ + x)]; };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const auto i = static_cast<size_t>(y * w_ + x);
            const int p = part_[i];
            if (p < 0) continue;
            const Ramp& r = ramps_[static_cast<size_t>(ramp_[i])];
            Rgb c = r.tone[level_[i]];
            // A part drawn later that covers this one gets a line on this side.
            bool edge = false;
            const int nb[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& d : nb) {
                const int q = partAt(x + d[0], y + d[1]);
                // Only the lower-numbered part is marked, which keeps the line on one side of the
                // border: where parts 3 and 5 meet, part 3 carries it. Both parts must be lined.
                if (q > p && lined_[static_cast<size_t>(q)]) edge = true;
            }
            if (edge && lined_[static_cast<size_t>(p)]) c = mix(r.tone[0], outline, 0.45);
            im.set(x, y, c);
        }
    // The outer outline.
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // The outline goes on empty pixels beside the shape, so it never covers the drawing.
            // Diagonal contact does not count, and a shape touching the canvas edge has no outline
            // on that side.
            if (partAt(x, y) >= 0) continue;
            const bool touches = partAt(x + 1, y) >= 0 || partAt(x - 1, y) >= 0 || partAt(x, y + 1) >= 0 || partAt(x, y - 1) >= 0;
            if (touches) im.set(x, y, outline);
        }
    return im;
}

}  // namespace mediagen
