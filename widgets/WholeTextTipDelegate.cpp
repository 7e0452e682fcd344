/*
 * Decides at each tooltip request whether the style has shortened a row's text, and if it has,
 * shows the whole text wrapped to the screen's width. Wrapping works on pieces that end at each
 * '/'. Pieces are joined onto a line while they fit. A line that is still too wide is broken by
 * Qt's text layout.
 */
#include "widgets/WholeTextTipDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QScreen>
#include <QTextLayout>
#include <QToolTip>

namespace widgets {

namespace {

bool isShortened(const QStyleOptionViewItem &row, const QWidget &view)
{
    const QStyle *style = view.style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &row, &view);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    // Compares the text's full width with the text rectangle less the margin the style sets in on
    // either side.
    return row.fontMetrics.horizontalAdvance(row.text) > textRect.width() - 2 * margin;
}

// What a tooltip's text may take of the screen's width: the tooltip adds its
// frame, margin and indent on both sides.
int tipTextWidth(const QWidget &view)
{
    const int frame = view.style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, &view);
    // On each side the frame plus one pixel, then one average character as indent.
    const int sides = 2 * (frame + 1) + 2 * QFontMetrics(QToolTip::font()).averageCharWidth();
    return view.screen()->availableGeometry().width() - sides;
}

// One name wider than a line: Qt's line breaking, at its blanks where it
// can, anywhere else where it must.
QStringList linesOfLayout(const QString &text, const QFont &font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // Each line is given the width as it is created, and createLine returns an invalid line once
    // all the text is laid out.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Lines are cut from the text by position, so no character is lost or changed.
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

} // namespace

QString wrappedToWidth(const QString &text, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    QStringList lines;
    QString line;
    qsizetype start = 0;
    while (start < text.size()) {
        // Each piece ends just after its separator, so a '/' closes its line: "/a/bc" gives "/",
        // "a/" and "bc".
        const qsizetype separator = text.indexOf(QLatin1Char('/'), start);
        const qsizetype end = separator < 0 ? text.size() : separator + 1;
        const QString piece = text.mid(start, end - start);
        start = end;
        // A piece that would overflow the current line starts a new one.
        if (!line.isEmpty() && metrics.horizontalAdvance(line + piece) > width) {
            lines << line;
            line.clear();
        }
        line += piece;
        if (metrics.horizontalAdvance(line) > width) {
            // A single piece wider than the line is broken by layout, and its last part stays open
            // so that following pieces can join it.
            QStringList inside = linesOfLayout(line, font, width);
            line = inside.takeLast();
            lines << inside;
        }
    }
    // An empty text gives one empty line, so the result is empty.
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

bool WholeTextTipDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QStyleOptionViewItem row = drawnRow(option, index);
    // Tied to the row's rectangle, the tip hides once the cursor leaves that row.
    if (isShortened(row, *view))
        QToolTip::showText(event->globalPos(), wrappedToWidth(row.text, QToolTip::font(), tipTextWidth(*view)),
                           view->viewport(), row.rect);
    else
        QToolTip::hideText();
    // Returning true marks the request handled, whether a tip was shown or hidden.
    return true;
}

QStyleOptionViewItem WholeTextTipDelegate::drawnRow(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem row = option;
    // Filling in the row's text and font the way painting does makes the width check match what is
    // drawn.
    initStyleOption(&row, index);
    return row;
}

} // namespace widgets
