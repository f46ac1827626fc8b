// A picture box or image of the core, drawn from the picture's own pixels.
#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "media/picture.h"
#include "ui/control.h"

namespace kestrava {

// The picture as a QImage (empty for the empty picture).
QImage toImage(const Picture& picture);

// Where a picture of the given size lands in a box: scaled to fit keeping its
// aspect and centred (stretch), or at its natural size grown by the zoom from
// the top left.
QRect placePicture(QSize picture, QRect box, bool stretch, double zoom = 1);

// The picture at the given size in device pixels, crisp: every pixel an
// even block where the size is a whole multiple of the picture's, grown so
// by the next whole factor and then smoothed down where it lies between two,
// and smoothed where it shrinks.
QImage scalePicture(const QImage& picture, QSize size);

// A picture scaled for one place and kept until the place or the picture
// changes.
class ScaledPicture {
public:
    void setSource(const QImage& source);
    bool isNull() const { return source_.isNull(); }
    QSize sourceSize() const { return source_.size(); }
    // Draws the picture into the target rectangle (in the painter's logical
    // pixels), one picture pixel a device pixel block.
    void draw(QPainter& painter, const QRect& target, qreal devicePixelRatio);

private:
    QImage source_;
    QImage scaled_;
};

class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent);

    // Each setter repaints only when something changed.
    void setPicture(const Picture& picture);
    void setStretch(bool stretch);
    void setBorder(bool border);
    void setBackColour(std::optional<Rgb> colour);
    // Drawn in the middle, in the widget's font, while there is no picture.
    void setCaption(const QString& caption);
    void setZoom(double zoom);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int thickness(int logical) const;
    QRect inside() const;

    Picture picture_;
    ScaledPicture image_;
    bool stretch_ = false;
    bool border_ = false;
    std::optional<Rgb> backColour_;
    QString caption_;
    double zoom_ = 1;
    bool pressed_ = false;
};

}  // namespace kestrava
