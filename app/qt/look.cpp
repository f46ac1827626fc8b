#include "look.h"

#include <QApplication>
#include <QPalette>

// The resources live in a static library: they must be pulled in by hand,
// from the global namespace.
static void loadLookResources() { Q_INIT_RESOURCE(look); }

namespace kestrava::look {

namespace {

const char* const kFamily = "Noto Sans CJK JP";

// Warm paper and wood: cream windows, honey buttons, dark brown ink.
const char* const kStyleSheet = R"(
QWidget {
    color: #3b2a1a;
}
QPushButton {
    border: 1px solid #a9824f;
    border-radius: 6px;
    padding: 2px 6px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffaf0, stop:0.55 #f7e6c4, stop:1 #ecd3a4);
}
QPushButton:hover {
    border-color: #c0822f;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffdf7, stop:0.55 #fbeed2, stop:1 #f3ddb2);
}
QPushButton:pressed {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e6c998, stop:1 #f3e0bc);
    padding-top: 3px;
}
QPushButton:focus {
    border: 2px solid #c0822f;
}
QPushButton:disabled {
    color: #a89a88;
    border-color: #cdbfa8;
    background: #efe6d6;
}
QLineEdit, QPlainTextEdit, QComboBox, QListWidget {
    background: #fffdf8;
    border: 1px solid #b99a6b;
    border-radius: 4px;
    padding: 1px 4px;
    selection-background-color: #e0a45a;
    selection-color: #ffffff;
}
QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus, QListWidget:focus {
    border-color: #c0822f;
}
QLineEdit:disabled, QPlainTextEdit:disabled, QComboBox:disabled, QListWidget:disabled {
    color: #a89a88;
    background: #f2ebdf;
}
QComboBox::drop-down {
    subcontrol-origin: padding;
    subcontrol-position: center right;
    width: 18px;
    border: none;
}
QComboBox::down-arrow {
    image: url(:/kestrava/arrow-down.xpm);
}
QComboBox QAbstractItemView {
    background: #fffdf8;
    border: 1px solid #b99a6b;
    selection-background-color: #e0a45a;
    selection-color: #ffffff;
}
QListWidget::item:selected {
    background: #e0a45a;
    color: #ffffff;
}
QGroupBox {
    border: 1px solid #c3a678;
    border-radius: 6px;
    margin-top: 8px;
    background: rgba(255, 250, 238, 120);
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 8px;
    padding: 0 3px;
    color: #6b4a24;
}
QRadioButton, QCheckBox {
    spacing: 5px;
    background: transparent;
}
QRadioButton::indicator, QCheckBox::indicator {
    width: 12px;
    height: 12px;
    border: 1px solid #a9824f;
    background: #fffdf8;
}
QRadioButton::indicator {
    border-radius: 7px;
}
QCheckBox::indicator {
    border-radius: 3px;
}
QRadioButton::indicator:hover, QCheckBox::indicator:hover {
    border-color: #c0822f;
}
QRadioButton::indicator:checked {
    background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #b8651a, stop:0.45 #d4812e, stop:0.55 #fffdf8, stop:1 #fffdf8);
}
QCheckBox::indicator:checked {
    image: url(:/kestrava/check-mark.xpm);
}
QRadioButton::indicator:disabled, QCheckBox::indicator:disabled {
    border-color: #cdbfa8;
    background: #f2ebdf;
}
QRadioButton:disabled, QCheckBox:disabled, QLabel:disabled {
    color: #a89a88;
}
QToolTip {
    color: #3b2a1a;
    background: #fff8e6;
    border: 1px solid #b99a6b;
}
)";

}  // namespace

int pixelsForPoints(int points) { return (points * 96 + 36) / 72; }

QFont gameFont(int points, bool bold) {
    QFont font(kFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelsForPoints(points));
    font.setBold(bold);
    return font;
}

QColor colour(Rgb rgb) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb)); }

QString cssColour(Rgb rgb) { return colour(rgb).name(QColor::HexRgb); }

QColor windowColour() { return QColor(0xF6, 0xEC, 0xD8); }

void apply(QApplication& app) {
    loadLookResources();
    app.setFont(gameFont(9));
    app.setStyleSheet(QString::fromUtf8(kStyleSheet));
    QPalette palette = app.palette();
    palette.setColor(QPalette::Window, windowColour());
    palette.setColor(QPalette::WindowText, QColor(0x3b, 0x2a, 0x1a));
    app.setPalette(palette);
}

}  // namespace kestrava::look
