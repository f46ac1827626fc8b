// A pixel-art sprite builder: shapes are drawn as shaded parts with a light
// from the upper left; rendering turns shading into four-tone colour ramps,
// draws dark lines where a part lies over another and a dark outline around
// the whole figure.
#pragma once

#include <vector>

#include "image.h"

namespace mediagen {

struct Ramp {
    Rgb tone[4];  // shadow, base, lit, highlight
};
Ramp rampFrom(Rgb base);

class Sprite {
public:
    Sprite(int w, int h) : w_(w), h_(h), part_(static_cast<size_t>(w * h), -1), level_(static_cast<size_t>(w * h), 0), ramp_(static_cast<size_t>(w * h), 0) {}
    int addRamp(Rgb base) { ramps_.push_back(rampFrom(base)); return static_cast<int>(ramps_.size()) - 1; }
    int addRampExact(const Ramp& r) { ramps_.push_back(r); return static_cast<int>(ramps_.size()) - 1; }

    // Shaded primitives; each call is a new part that gets its own edge line.
    void ellipse(double cx, double cy, double rx, double ry, int ramp, bool lined = true);
    void limb(double x0, double y0, double x1, double y1, double r0, double r1, int ramp, bool lined = true);
    void poly(const std::vector<std::pair<double, double>>& pts, int ramp, double tilt = 0.0, bool lined = true);
    // Flat detail (eyes, marks): a fixed tone, no edge line.
    void dot(double cx, double cy, double rx, double ry, int ramp, int level);
    void flatPoly(const std::vector<std::pair<double, double>>& pts, int ramp, int level);
    void pixel(int x, int y, int ramp, int level);
    void line(double x0, double y0, double x1, double y1, int ramp, int level);
    // Mirror image across the vertical centre line (for symmetric figures the
    // left half is drawn through these helpers).
    double mirrorX(double x) const { return w_ - 1 - x; }

    Image render(Rgb outline) const;
    int width() const { return w_; }
    int height() const { return h_; }

private:
    void put(int x, int y, int ramp, double light, bool lined);
    int w_, h_;
    std::vector<int> part_;
    std::vector<int> level_;
    std::vector<int> ramp_;
    std::vector<Ramp> ramps_;
    std::vector<bool> lined_;
    int current_ = -1;
};

}  // namespace mediagen
