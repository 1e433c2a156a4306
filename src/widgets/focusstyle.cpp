#include "widgets/focusstyle.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

namespace tw
{

namespace
{

// The marks are drawn in the control's own text colour, which is chosen to be
// read on the control's colour, so they show on every colour of the tables.
class FocusMarkStyle : public QProxyStyle
{
  public:
    explicit FocusMarkStyle(QStyle *base) : QProxyStyle(base) {}

    void drawControl(ControlElement element, const QStyleOption *opt, QPainter *p,
                     const QWidget *w) const override
    {
        const bool button =
            element == CE_PushButton || element == CE_RadioButton || element == CE_CheckBox;
        const auto *b = qstyleoption_cast<const QStyleOptionButton *>(opt);
        if (!button || !b || !(opt->state & State_HasFocus)) {
            QProxyStyle::drawControl(element, opt, p, w);
            return;
        }
        // The style's own focus look, as after Tab ...
        QStyleOptionButton focused(*b);
        focused.state |= State_KeyboardFocusChange;
        QProxyStyle::drawControl(element, &focused, p, w);
        // ... and a dotted rectangle around a button's caption, which some
        // styles leave out (option buttons get theirs through
        // PE_FrameFocusRect).
        if (element == CE_PushButton)
            dottedRect(p, subElementRect(SE_PushButtonFocusRect, &focused, w), textColour(opt, w));
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *opt, QPainter *p,
                       const QWidget *w) const override
    {
        if (element == PE_FrameFocusRect) {
            const auto *f = qstyleoption_cast<const QStyleOptionFocusRect *>(opt);
            QColor colour = textColour(opt, w);
            // An item of a list or grid: set against the item's background.
            if (f && f->backgroundColor.isValid())
                colour = f->backgroundColor.value() >= 128 ? QColor(Qt::black) : QColor(Qt::white);
            dottedRect(p, opt->rect, colour);
            return;
        }
        QProxyStyle::drawPrimitive(element, opt, p, w);
        if (!(opt->state & State_HasFocus))
            return;
        // Entry boxes, lists and help panels: a heavy frame. (The frame of
        // an entry box inside a combo box is the combo box's.)
        if ((element == PE_FrameLineEdit && !(w && qobject_cast<QComboBox *>(w->parentWidget()))) ||
            (element == PE_Frame && qobject_cast<const QAbstractScrollArea *>(w)))
            heavyFrame(p, opt->rect, textColour(opt, w));
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *opt, QPainter *p,
                            const QWidget *w) const override
    {
        QProxyStyle::drawComplexControl(control, opt, p, w);
        if (control == CC_ComboBox && (opt->state & State_HasFocus))
            heavyFrame(p, opt->rect, textColour(opt, w));
    }

  private:
    static QColor textColour(const QStyleOption *opt, const QWidget *w)
    {
        return w ? w->palette().color(w->foregroundRole())
                 : opt->palette.color(QPalette::WindowText);
    }

    static void dottedRect(QPainter *p, const QRect &rect, const QColor &colour)
    {
        const QRect r = rect.adjusted(0, 0, -1, -1);
        if (r.width() < 2 || r.height() < 2)
            return;
        p->save();
        p->setRenderHint(QPainter::Antialiasing, false);
        p->setBrush(Qt::NoBrush);
        QPen pen(colour, 1, Qt::DotLine);
        pen.setCosmetic(true);
        p->setPen(pen);
        p->drawRect(r);
        p->restore();
    }

    static void heavyFrame(QPainter *p, const QRect &rect, const QColor &colour)
    {
        if (rect.width() < 6 || rect.height() < 6)
            return;
        p->save();
        p->setRenderHint(QPainter::Antialiasing, false);
        p->setBrush(Qt::NoBrush);
        QPen pen(colour, 2);
        pen.setJoinStyle(Qt::MiterJoin);
        p->setPen(pen);
        p->drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
        p->restore();
    }
};

} // namespace

QStyle *focusMarkStyle(QStyle *base)
{
    return new FocusMarkStyle(base);
}

} // namespace tw
