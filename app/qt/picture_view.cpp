/*
 * A picture's shared pixels are wrapped as a QImage, placed in a box, scaled once for the screen
 * and painted inside a widget that also reports clicks. PictureView's setters store state and ask
 * for a repaint; paintEvent then works out the inner box, lets placePicture choose the rectangle
 * and has ScaledPicture draw there. The scaled copy survives between paints, so repainting at an
 * unchanged size costs no scaling. A picture that cannot be wrapped gives a null image, and the
 * caption takes its place.
 */
#include "picture_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <memory>

#include "look.h"

namespace kestrava {

QImage toImage(const Picture& picture) {
    if (picture.isEmpty() || picture.width <= 0 || picture.height <= 0) return {};
    const size_t count = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    // QImage trusts the sizes it is given, so a buffer shorter than width times height would be
    // read past its end.
    if (picture.pixels().size() < count) return {};
    // The picture's 0xAARRGGBB words are already ARGB32 words: the image reads
    // the shared pixels where they are, converting nothing and copying nothing,
    // and keeps them alive until its last copy goes. Qt takes the keeper back
    // through the cleanup function. An opaque picture is drawn as RGB32, a
    // plain copy where ARGB32 would be blended pixel by pixel.
    using Keeper = std::shared_ptr<const PictureData>;
    // A heap copy of the shared pointer, since the cleanup function receives only a bare pointer.
    auto keeper = std::make_unique<Keeper>(picture.data);
    const auto* bits = reinterpret_cast<const uchar*>(picture.pixels().data());
    QImage image(bits, picture.width, picture.height, picture.width * static_cast<qsizetype>(sizeof(std::uint32_t)),
                 picture.opaque() ? QImage::Format_RGB32 : QImage::Format_ARGB32,
                 [](void* held) { delete static_cast<Keeper*>(held); }, keeper.get());
    // Ownership moves to the image only if one was made; otherwise the unique_ptr still frees the
    // keeper.
    if (!image.isNull()) keeper.release();
    return image;
}

QRect placePicture(QSize picture, QRect box, bool stretch, double zoom) {
    if (!stretch) return QRect(box.topLeft(), QSize(static_cast<int>(std::lround(picture.width() * zoom)),
                                                    static_cast<int>(std::lround(picture.height() * zoom))));
    // Past this point the fit is computed: 64x48 in a 100x100 box becomes 100x75, placed 0 from
    // the left and 12 from the top. The zoom plays no part here, as the box alone sets the size.
    if (picture.isEmpty() || box.isEmpty()) return {};
    const QSize fitted = picture.scaled(box.size(), Qt::KeepAspectRatio);
    return QRect(box.x() + (box.width() - fitted.width()) / 2, box.y() + (box.height() - fitted.height()) / 2, fitted.width(),
                 fitted.height());
}

QImage scalePicture(const QImage& picture, QSize size) {
    if (picture.isNull() || size.isEmpty()) return {};
    if (size == picture.size()) return picture;
    const int w = picture.width(), h = picture.height();
    if (size.width() % w == 0 && size.height() % h == 0) return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Rounds each factor up: 64x48 wanted at 100x75 is first doubled to 128x96 in hard blocks,
    // then smoothed down. Growth along one side only goes straight to the smooth scaling below.
    if (size.width() > w && size.height() > h) {
        const QSize whole(w * ((size.width() + w - 1) / w), h * ((size.height() + h - 1) / h));
        return picture.scaled(whole, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ScaledPicture::setSource(const QImage& source) {
    source_ = source;
    // draw compares sizes only, so a new picture of the same size would otherwise show the old
    // pixels.
    scaled_ = {};
}

void ScaledPicture::draw(QPainter& painter, const QRect& target, qreal devicePixelRatio) {
    if (source_.isNull() || target.isEmpty()) return;
    const QSize device(static_cast<int>(std::lround(target.width() * devicePixelRatio)),
                       static_cast<int>(std::lround(target.height() * devicePixelRatio)));
    // The target's position is not compared: moving the picture keeps the copy. At a ratio of 1.5
    // a 100x75 target needs 150x113 device pixels.
    if (scaled_.size() != device || scaled_.devicePixelRatio() != devicePixelRatio) {
        scaled_ = scalePicture(source_, device);
        scaled_.setDevicePixelRatio(devicePixelRatio);
    }
    // Drawn at its own size: the painter does no scaling of its own.
    painter.drawImage(target.topLeft(), scaled_);
}

PictureView::PictureView(QWidget* parent) : QWidget(parent) {}

void PictureView::setPicture(const Picture& picture) {
    if (picture == picture_) return;
    picture_ = picture;
    image_.setSource(toImage(picture_));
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

void PictureView::setZoom(double zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    update();
}

// Never thinner than one pixel; at a zoom of 1.5, 1 gives 2 and 2 gives 3.
int PictureView::thickness(int logical) const { return std::max(1, static_cast<int>(std::lround(logical * zoom_))); }

QRect PictureView::inside() const {
    const int edge = thickness(2);
    return border_ ? rect().adjusted(edge, edge, -edge, -edge) : rect();
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (backColour_) p.fillRect(rect(), look::colour(*backColour_));
    else if (border_) p.fillRect(rect(), QColor(0xFF, 0xFB, 0xF2));

    const QRect box = inside();
    if (!image_.isNull()) {
        // An unstretched picture can be larger than the box; the clip is lifted again so the
        // border can be painted outside it.
        p.setClipRect(box);
        image_.draw(p, placePicture(image_.sourceSize(), box, stretch_, zoom_), devicePixelRatioF());
        p.setClipping(false);
    } else if (!caption_.isEmpty()) {
        p.setPen(QColor(0x8a, 0x76, 0x5a));
        p.drawText(box.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, caption_);
    }
    if (border_) {
        // A sunken panel: dark on the top and left, light on the bottom and
        // right, a softer line inside the dark one; each line as thick as the
        // zoom makes a pixel.
        const int t = thickness(1);
        const QRect r = rect();
        p.fillRect(r.left(), r.top(), r.width(), t, QColor(0x9a, 0x80, 0x5c));
        p.fillRect(r.left(), r.top(), t, r.height(), QColor(0x9a, 0x80, 0x5c));
        // QRect's bottom() is the last row inside: with height 40 and t 2 the line starts at 38
        // and fills rows 38 and 39.
        p.fillRect(r.left(), r.bottom() - t + 1, r.width(), t, QColor(0xff, 0xfd, 0xf6));
        p.fillRect(r.right() - t + 1, r.top(), t, r.height(), QColor(0xff, 0xfd, 0xf6));
        p.fillRect(r.left() + t, r.top() + t, r.width() - 3 * t, t, QColor(0xc9, 0xb2, 0x8c));
        p.fillRect(r.left() + t, r.top() + t, t, r.height() - 3 * t, QColor(0xc9, 0xb2, 0x8c));
    }
    if (!isEnabled()) p.fillRect(rect(), QColor(0xF6, 0xEC, 0xD8, 110));
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    // Pressing another button while the left is held cancels the pending click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the signal goes out, so slots run with the press already finished.
    pressed_ = false;
    if (click) emit clicked();
}

}  // namespace kestrava
