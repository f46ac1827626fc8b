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
// aspect and centred (stretch), or at its natural size from the top left.
QRect placePicture(QSize picture, QRect box, bool stretch);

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

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect inside() const;

    Picture picture_;
    QImage image_;
    bool stretch_ = false;
    bool border_ = false;
    std::optional<Rgb> backColour_;
    QString caption_;
    bool pressed_ = false;
};

}  // namespace kestrava
