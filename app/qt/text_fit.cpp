#include "text_fit.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

namespace kestrava {

namespace {

const QString kEllipsis = QStringLiteral("…");

// The height a block of n lines takes, as the painter lays plain text out.
int blockHeight(const QFontMetrics& metrics, int lines) {
    QStringList block;
    for (int i = 0; i < lines; ++i) block << QStringLiteral("x");
    return metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, block.join('\n')).height();
}

// The line cut short, at a character boundary, so that it and "…" fit.
QString withEllipsis(const QString& line, const QFontMetrics& metrics, int width) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
    graphemes.toEnd();
    for (qsizetype end = line.size(); end > 0; end = graphemes.toPreviousBoundary()) {
        const QString cut = line.left(end) + kEllipsis;
        if (metrics.horizontalAdvance(cut) <= width) return cut;
    }
    return kEllipsis;
}

}  // namespace

QStringList wrapLines(const QString& text, const QFont& font, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split('\n')) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(width, 1));
            // Spaces where a line breaks take no room on the screen.
            QString shown = paragraph.mid(line.textStart(), line.textLength());
            while (!shown.isEmpty() && shown.back().isSpace()) shown.chop(1);
            lines << shown;
        }
        layout.endLayout();
    }
    return lines;
}

int linesThatFit(const QFontMetrics& metrics, int height) {
    int lines = 1;
    while (blockHeight(metrics, lines + 1) <= height) ++lines;
    return lines;
}

QString fitText(const QString& text, const QFont& font, QSize box) {
    const QFontMetrics metrics(font);
    const int capacity = linesThatFit(metrics, box.height());
    if (capacity == 1) {
        // One line: the text as far as it goes, whatever its paragraphs.
        QString line = text;
        line.replace('\n', ' ');
        return metrics.elidedText(line, Qt::ElideRight, box.width());
    }
    const QStringList lines = wrapLines(text, font, box.width());
    if (lines.size() <= capacity) return lines.join('\n');
    QStringList shown = lines.mid(0, capacity);
    shown.back() = withEllipsis(shown.back(), metrics, box.width());
    return shown.join('\n');
}

QFont fontForHeight(const QFont& font, int height) {
    QFont fitted = font;
    const int start = font.pixelSize();
    auto lineAt = [&](int size) {
        fitted.setPixelSize(size);
        return blockHeight(QFontMetrics(fitted), 1);
    };
    const int full = lineAt(start);
    if (start <= 1 || full <= height) return font;
    // The largest size whose line fits. A line grows with the size, in
    // proportion but for rounding: the proportional size is at most a step
    // or two off. Every size tried loads the font at that size, so going
    // there first beats stepping down one size at a time.
    int size = std::clamp(start * std::max(height, 0) / full, 1, start - 1);
    while (size > 1 && lineAt(size) > height) --size;
    while (size + 1 < start && lineAt(size + 1) <= height) ++size;
    fitted.setPixelSize(size);
    return fitted;
}

}  // namespace kestrava
