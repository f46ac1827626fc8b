#include "picture_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "look.h"

namespace kestrava {

QImage toImage(const Picture& picture) {
    if (picture.isEmpty() || picture.width <= 0 || picture.height <= 0) return {};
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x) line[x] = picture.at(x, y);
    }
    return image;
}

QRect placePicture(QSize picture, QRect box, bool stretch) {
    if (!stretch) return QRect(box.topLeft(), picture);
    if (picture.isEmpty() || box.isEmpty()) return {};
    const QSize fitted = picture.scaled(box.size(), Qt::KeepAspectRatio);
    return QRect(box.x() + (box.width() - fitted.width()) / 2, box.y() + (box.height() - fitted.height()) / 2, fitted.width(),
                 fitted.height());
}

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::setPicture(const Picture& picture) {
    if (picture == picture_) return;
    picture_ = picture;
    image_ = toImage(picture_);
    update();
}

void PictureView::setStretch(bool stretch) {
    if (stretch == stretch_) return;
    stretch_ = stretch;
    update();
}

void PictureView::setBorder(bool border) {
    if (border == border_) return;
    border_ = border;
    update();
}

void PictureView::setBackColour(std::optional<Rgb> colour) {
    if (colour == backColour_) return;
    backColour_ = colour;
    update();
}

void PictureView::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    update();
}

QRect PictureView::inside() const { return border_ ? rect().adjusted(2, 2, -2, -2) : rect(); }

void PictureView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (backColour_) p.fillRect(rect(), look::colour(*backColour_));
    else if (border_) p.fillRect(rect(), QColor(0xFF, 0xFB, 0xF2));

    const QRect box = inside();
    if (!image_.isNull()) {
        p.setClipRect(box);
        const QRect target = placePicture(image_.size(), box, stretch_);
        // Small pixel art grown by two or more keeps its crisp pixels; scenes
        // and shrunk pictures are smoothed.
        const bool pixelArt = target.width() >= 2 * image_.width() && image_.width() <= 96;
        p.setRenderHint(QPainter::SmoothPixmapTransform, !pixelArt);
        p.drawImage(target, image_);
        p.setClipping(false);
    } else if (!caption_.isEmpty()) {
        p.setPen(QColor(0x8a, 0x76, 0x5a));
        p.drawText(box.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, caption_);
    }
    if (border_) {
        // A sunken panel: dark on the top and left, light on the bottom and right.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.setPen(QColor(0x9a, 0x80, 0x5c));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QColor(0xff, 0xfd, 0xf6));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.setPen(QColor(0xc9, 0xb2, 0x8c));
        p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
        p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    }
    if (!isEnabled()) p.fillRect(rect(), QColor(0xF6, 0xEC, 0xD8, 110));
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked();
}

}  // namespace kestrava
