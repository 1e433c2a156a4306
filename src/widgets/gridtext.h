#pragma once
// How the grid measures and reads its texts: the room a heading needs, the
// cells that hold figures, and the widths of many texts in one font.

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <array>

namespace tw
{

// The widest piece of `text` that a word-wrapped line cannot break: the
// narrowest room a heading can wrap into without cutting a word.
qreal widestUnbreakable(const QString &text, const QFont &font);

// A cell that holds a figure (an amount, a count, a rate, a date): digits
// with their signs and marks and at most a currency symbol's few letters.
// A figure is never shown cut; any other text may give way (elided, the
// whole text as its tooltip) when the columns do not fit the view.
bool isFigureText(const QString &text);

// A heading as shown: headings written with runs of blanks (for a fixed
// wrap) show one blank between words and wrap by words at any width.
QString shownHeading(const QString &text);

// A font's character advances, each looked up once: a text's width is then
// the sum of its characters' advances, with no shaping. That sum is the
// width the text is laid out in before kerning; the widest text of a column is
// also measured whole before the column is sized. Texts with characters the
// table does not hold (other scripts, whose shaping may change advances, and
// control characters such as tabs) are measured whole.
class TextWidths
{
  public:
    explicit TextWidths(const QFont &font) : fm_(font) { advance_.fill(-1.0F); }

    qreal of(const QString &text)
    {
        qreal width = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u >= advance_.size())
                return whole(text);
            float &a = advance_[u];
            if (a < 0)
                a = static_cast<float>(fm_.horizontalAdvance(ch));
            width += a;
        }
        return width;
    }
    qreal whole(const QString &text) const { return fm_.horizontalAdvance(text); }

  private:
    QFontMetricsF fm_;
    // The Latin letters, figures and signs, up to the combining marks.
    std::array<float, 0x300> advance_;
};

} // namespace tw
