#pragma once
// What of a shown grid is cut. cutTexts: every heading and cell whose text
// does not fit the room the table view paints it in (a text that is not a
// figure may give way, elided with the whole text as its tooltip), taken the way the views
// paint: a cell's text between the style's text margins inside its visual
// rectangle, a heading's lines (wrapped at the places the text may break)
// inside its section less the header margins, the corner heading inside its
// label. columnsPastTheEdge: the columns that reach past the view's right
// edge while the table is scrolled to its left end.

#include "widgets/grid.h"
#include "widgets/gridtext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>

#include <cmath>
#include <string>
#include <vector>

namespace tw::test
{

// Height of `text` wrapped at `width` pixels.
inline int wrappedHeight(const QString &text, const QFont &font, int width)
{
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, std::max(width, 1), 100000),
                      Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop, text)
        .height();
}

inline std::vector<std::string> cutTexts(Grid &grid)
{
    QApplication::processEvents();
    QTableView *view = grid.view();
    QHeaderView *hh = view->horizontalHeader();
    QHeaderView *vh = view->verticalHeader();
    const int fixed = grid.fixedCols();
    const int headMargin = hh->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, hh);
    const int textMargin =
        view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    std::vector<std::string> cut;
    auto report = [&](int r, int c, const QString &text, const char *why) {
        cut.push_back("row " + std::to_string(r) + " column " + std::to_string(c) + " \"" +
                      text.toStdString() + "\": " + why);
    };
    auto headingFits = [&](int r, int c, const QString &text, const QFont &font, int width,
                           int height) {
        if (widestUnbreakable(text, font) > width)
            report(r, c, text, "a heading wider than its column");
        else if (wrappedHeight(text, font, width) > height)
            report(r, c, text, "a heading taller than its row");
    };

    for (int c = 0; c < grid.cols(); ++c) {
        const QString heading = shownHeading(grid.text(0, c));
        if (!heading.trimmed().isEmpty()) {
            if (c < fixed) {
                auto *corner =
                    view->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
                QLabel *label = corner ? corner->findChild<QLabel *>() : nullptr;
                if (!label)
                    report(0, c, heading, "no corner label");
                else
                    headingFits(0, c, heading, label->font(), label->contentsRect().width(),
                                label->contentsRect().height());
            } else {
                headingFits(0, c, heading, hh->font(), hh->sectionSize(c - fixed) - 2 * headMargin,
                            hh->height());
            }
        }
        for (int r = 1; r < grid.rows(); ++r) {
            const QString text = grid.text(r, c);
            if (text.isEmpty())
                continue;
            bool wider = false;
            QVariant tip;
            if (c < fixed) {
                wider = QFontMetricsF(vh->font()).horizontalAdvance(text) >
                        vh->width() - 2 * headMargin;
                tip = view->model()->headerData(r - 1, Qt::Vertical, Qt::ToolTipRole);
            } else {
                const QModelIndex i = view->model()->index(r - 1, c - fixed);
                wider = QFontMetricsF(view->font()).horizontalAdvance(text) >
                        view->visualRect(i).width() - 2 * textMargin;
                tip = i.data(Qt::ToolTipRole);
            }
            if (wider && (isFigureText(text) || tip.toString() != text))
                report(r, c, text,
                       isFigureText(text) ? "a figure wider than its column"
                                          : "a text cut without its tooltip");
        }
    }
    return cut;
}

inline std::vector<std::string> columnsPastTheEdge(Grid &grid)
{
    QApplication::processEvents();
    QTableView *view = grid.view();
    QHeaderView *hh = view->horizontalHeader();
    const int fixed = grid.fixedCols();
    std::vector<std::string> cut;
    const int scrolled = view->horizontalScrollBar()->value();
    view->horizontalScrollBar()->setValue(0);
    for (int c = fixed; c < grid.cols(); ++c)
        if (hh->sectionViewportPosition(c - fixed) + hh->sectionSize(c - fixed) >
            view->viewport()->width())
            cut.push_back("column " + std::to_string(c) + " \"" + grid.text(0, c).toStdString() +
                          "\" reaches past the right edge of the view");
    view->horizontalScrollBar()->setValue(scrolled);
    return cut;
}

} // namespace tw::test
