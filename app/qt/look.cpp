#include "look.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

// The resources live in a static library: they must be pulled in by hand,
// from the global namespace.
static void loadLookResources() { Q_INIT_RESOURCE(look); }

namespace kestrava::look {

namespace {

const char* const kFamily = "Noto Sans CJK JP";
// The Latin letters of the bold weight, cut out at build time (fonts/): bold
// Latin text such as the title's logo is drawn with them, and only the
// Japanese in bold text loads the whole bold font.
const char* const kLatinBoldFamily = "Kestrava Latin";
bool latinBoldAdded = false;

// Warm paper and wood: cream windows, honey buttons, dark brown ink.
const char* const kStyleSheet = R"(
QWidget {
    color: #3b2a1a;
}
QPushButton {
    outline: none;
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
    padding: 1px 5px;
}
QPushButton:focus:pressed {
    padding-top: 2px;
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
    image: url(@ARROW@);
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
    border: 1px solid transparent;
    border-radius: 4px;
    outline: none;
}
QRadioButton:focus, QCheckBox:focus {
    border-color: #c0822f;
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
    image: url(@CHECK@);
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

// The drop-down arrow and the check mark, drawn at the zoom: a style sheet
// takes pictures from files only, so they are written to a folder of this
// run, with the "@2x" and "@3x" forms that Qt takes on screens of a higher
// scale. The style sheet names the files at once; they are drawn when the
// first window that shows a drop-down list or a check box is built
// (readyIndicators), so a start on the title draws none. Without a folder,
// or when they cannot be written, the built-in pictures serve at their own
// size.
struct Indicator {
    QString base;  // the file's path without ".png"
    QSize size;    // at the zoom, before the screen's scale
    void (*draw)(QPainter&, QSize);
};

std::vector<Indicator>& undrawnIndicators() {
    static std::vector<Indicator> undrawn;
    return undrawn;
}

bool indicatorsFailed = false;
QApplication* styledApp = nullptr;
Scale styledScale;

QString indicatorFile(const char* name, QSize size, const Scale& scale, void (*draw)(QPainter&, QSize)) {
    static QTemporaryDir folder;
    const QString fallback = QStringLiteral(":/kestrava/%1.xpm").arg(QLatin1String(name));
    if (indicatorsFailed || !folder.isValid()) return fallback;
    const QString base = folder.filePath(QStringLiteral("%1-%2").arg(QLatin1String(name)).arg(scale.percent()));
    const QString file = base + QStringLiteral(".png");
    auto& undrawn = undrawnIndicators();
    const bool waiting = std::any_of(undrawn.begin(), undrawn.end(), [&](const Indicator& i) { return i.base == base; });
    if (!waiting && !QFile::exists(file)) undrawn.push_back({base, scale.size(size.width(), size.height()), draw});
    return file;
}

bool drawIndicator(const Indicator& indicator) {
    for (int ratio : {3, 2, 1}) {
        QImage picture(indicator.size * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        indicator.draw(painter, picture.size());
        painter.end();
        const QString suffix = ratio == 1 ? QStringLiteral(".png") : QStringLiteral("@%1x.png").arg(ratio);
        if (!picture.save(indicator.base + suffix, "PNG")) return false;
    }
    return true;
}

void drawArrow(QPainter& p, QSize size) {
    QPainterPath arrow;
    arrow.moveTo(0, 0);
    arrow.lineTo(size.width(), 0);
    arrow.lineTo(size.width() / 2.0, size.height());
    arrow.closeSubpath();
    p.fillPath(arrow, QColor(0x7a, 0x5a, 0x32));
}

void drawCheck(QPainter& p, QSize size) {
    const double w = size.width(), h = size.height();
    p.setPen(QPen(QColor(0x8a, 0x4f, 0x12), w / 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(w * 0.12, h * 0.5), QPointF(w * 0.4, h * 0.78), QPointF(w * 0.9, h * 0.18)}));
}

}  // namespace

int pixelsForPoints(int points) { return (points * 96 + 36) / 72; }

bool addGameFonts(const std::filesystem::path& dataDir) {
    if (latinBoldAdded) return true;
    const auto file = dataDir / "fonts" / "KestravaLatin-Bold.otf";
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
    latinBoldAdded = id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(QLatin1String(kLatinBoldFamily));
    return latinBoldAdded;
}

QFont gameFont(int points, bool bold, const Scale& scale) {
    QFont font(kFamily);
    if (bold && latinBoldAdded) font.setFamilies({QLatin1String(kLatinBoldFamily), QLatin1String(kFamily)});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, scale.px(pixelsForPoints(points))));
    font.setBold(bold);
    return font;
}

QString scaledStyle(const QString& style, const Scale& scale) {
    // Every length is a whole number of "px" standing as a word of its own
    // ("2px", not "a2px" or "2pxs"), scanned by hand: the window of every
    // screen styles each control with this.
    auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    auto isWord = [&](QChar c) { return isDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
    QString out;
    const qsizetype n = style.size();
    qsizetype from = 0;
    for (qsizetype i = 0; i < n;) {
        if (!isDigit(style[i]) || (i > 0 && isWord(style[i - 1]))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < n && isDigit(style[end])) ++end;
        const bool length = end + 2 <= n && style[end] == u'p' && style[end + 1] == u'x' && (end + 2 == n || !isWord(style[end + 2]));
        if (length) {
            const int logical = QStringView(style).mid(i, end - i).toInt();
            out += QStringView(style).mid(from, i - from);
            out += QString::number(logical == 0 ? 0 : std::max(1, scale.px(logical))) + QStringLiteral("px");
            from = end + 2;
        }
        i = end;
    }
    if (from == 0) return style;
    out += QStringView(style).mid(from);
    return out;
}

QColor colour(Rgb rgb) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb)); }

QString cssColour(Rgb rgb) { return colour(rgb).name(QColor::HexRgb); }

QColor windowColour() { return QColor(0xF6, 0xEC, 0xD8); }

void readyIndicators() {
    auto& undrawn = undrawnIndicators();
    if (undrawn.empty()) return;
    const std::vector<Indicator> drawing = std::move(undrawn);
    undrawn.clear();
    for (const Indicator& indicator : drawing) {
        if (drawIndicator(indicator)) continue;
        // The style sheet again, with the built-in pictures.
        indicatorsFailed = true;
        if (styledApp) apply(*styledApp, styledScale);
        return;
    }
}

void apply(QApplication& app, const Scale& scale) {
    styledApp = &app;
    styledScale = scale;
    loadLookResources();
    app.setFont(gameFont(9, false, scale));
    QString sheet = scaledStyle(QString::fromUtf8(kStyleSheet), scale);
    sheet.replace(QStringLiteral("@ARROW@"), indicatorFile("arrow-down", QSize(9, 5), scale, drawArrow));
    sheet.replace(QStringLiteral("@CHECK@"), indicatorFile("check-mark", QSize(10, 10), scale, drawCheck));
    app.setStyleSheet(sheet);
    QPalette palette = app.palette();
    palette.setColor(QPalette::Window, windowColour());
    palette.setColor(QPalette::WindowText, QColor(0x3b, 0x2a, 0x1a));
    app.setPalette(palette);
}

}  // namespace kestrava::look
