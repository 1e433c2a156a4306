#include "widgets/controls.h"

#include "widgets/grid.h"
#include "widgets/gridexport.h"
#include "widgets/guard.h"
#include "widgets/quickhelp.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QWidget>

namespace tw
{

int twips(int t)
{
    return (t + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

QColor colourOf(Colour c)
{
    switch (c) {
    case Colour::Blue:
        return QColor(0, 0, 128);
    case Colour::Cyan:
        return QColor(0, 255, 255);
    case Colour::Yellow:
        return QColor(255, 255, 0);
    case Colour::Green:
        return QColor(0, 255, 0);
    case Colour::LightGrey:
        return QColor(192, 192, 192);
    case Colour::Black:
        return QColor(0, 0, 0);
    case Colour::Red:
        return QColor(255, 0, 0);
    case Colour::White:
        return QColor(255, 255, 255);
    case Colour::Default:
        break;
    }
    return QColor();
}

namespace
{
// Points to pixels at the 96 dots of the twips conversion, so text keeps
// its size relative to the controls on every screen.
QFont sized(QFont f, double points)
{
    f.setPixelSize(qMax(1, qRound(points * 96.0 / 72.0)));
    return f;
}
} // namespace

QFont sansBold(double points)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    return sized(f, points);
}

QFont serifBold(double points)
{
    QFont f(QStringLiteral("Liberation Serif"));
    f.setStyleHint(QFont::Serif);
    f.setBold(true);
    return sized(f, points);
}

QFont monoFont(double points, bool bold)
{
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setBold(bold);
    f.setPointSizeF(points);
    return f;
}

void setBackground(QWidget *w, Colour c)
{
    if (c == Colour::Default)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colourOf(c));
    // A window's palette is inherited by its buttons and boxes, which keep
    // their own colours unless they are given one themselves.
    if (!w->isWindow()) {
        p.setColor(QPalette::Base, colourOf(c));
        p.setColor(QPalette::Button, colourOf(c));
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

namespace
{
void setForeground(QWidget *w, Colour c)
{
    if (c == Colour::Default)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colourOf(c));
    p.setColor(QPalette::Text, colourOf(c));
    p.setColor(QPalette::ButtonText, colourOf(c));
    w->setPalette(p);
}

} // namespace

void showWhole(QWidget *control)
{
    QString text;
    int room = 0;
    if (auto *e = qobject_cast<QLineEdit *>(control)) {
        text = e->text();
        // The frame and the box's own text margins take part of its width.
        room = e->contentsRect().width() - e->textMargins().left() - e->textMargins().right() - 6;
    } else if (auto *l = qobject_cast<QLabel *>(control)) {
        if (l->wordWrap() || l->textFormat() != Qt::PlainText)
            return; // a wrapping label shows everything on more lines
        text = l->text();
        // A negative indent is Qt's own: half an "x" inside a frame, else none.
        int indent = l->indent();
        if (indent < 0)
            indent =
                l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        room = l->contentsRect().width() - 2 * l->margin() - indent;
    } else {
        return;
    }
    const char *kBase = "twBaseFont";
    QVariant base = control->property(kBase);
    if (!base.isValid()) {
        base = QVariant::fromValue(control->font());
        control->setProperty(kBase, base);
    }
    QFont f = base.value<QFont>();
    if (room > 0) {
        // Pixel sizes, as the table fonts are set in pixels.
        int px = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
        while (px > 6 && QFontMetrics(f).horizontalAdvance(text) > room)
            f.setPixelSize(--px);
    }
    if (control->font() != f)
        control->setFont(f);
}

Controls buildControls(QWidget *window, std::initializer_list<ControlSpec> table)
{
    Controls made;
    for (const ControlSpec &s : table) {
        QWidget *parent = window;
        QPoint origin(0, 0);
        if (s.parent && made.contains(QString::fromLatin1(s.parent)))
            parent = made.value(QString::fromLatin1(s.parent));
        QWidget *w = nullptr;
        switch (s.kind) {
        case Kind::Label: {
            auto *l = new QLabel(s.caption, parent);
            l->setTextFormat(Qt::PlainText);
            l->setWordWrap(!(s.flags & AutoSize));
            l->setAlignment((s.flags & Centred) ? Qt::AlignHCenter | Qt::AlignTop
                                                : Qt::AlignLeft | Qt::AlignTop);
            if (s.flags & Bordered)
                l->setFrameStyle(QFrame::Box | QFrame::Plain);
            w = l;
            break;
        }
        case Kind::TextBox: {
            auto *e = new QLineEdit(s.caption, parent);
            if (s.flags & Centred)
                e->setAlignment(Qt::AlignHCenter);
            w = e;
            break;
        }
        case Kind::ComboBox: {
            auto *c = new QComboBox(parent);
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            c->setEditText(s.caption);
            w = c;
            break;
        }
        case Kind::Button: {
            auto *b = new QPushButton(s.caption, parent);
            b->setAutoDefault(false);
            guardButton(b);
            w = b;
            break;
        }
        case Kind::Option: {
            auto *r = new QRadioButton(s.caption, parent);
            guardButton(r);
            w = r;
            break;
        }
        case Kind::Frame:
            w = new QGroupBox(s.caption, parent);
            break;
        case Kind::ListBox:
            w = new QListWidget(parent);
            break;
        case Kind::HelpPanel: {
            auto *t = new HelpPanel(parent);
            t->setReadOnly(true);
            t->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
            t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            w = t;
            break;
        }
        case Kind::Grid:
            w = new Grid(parent);
            break;
        }
        w->setObjectName(QString::fromLatin1(s.name));
        w->setFont(sansBold(s.fontPoints));
        w->setGeometry(twipsRect(s.left, s.top, s.width, s.height));
        setBackground(w, s.back);
        setForeground(w, s.fore);
        if (s.kind == Kind::Label && (s.flags & AutoSize))
            w->adjustSize();
        if (s.flags & Hidden)
            w->hide();
        made.insert(w->objectName(), w);
    }
    // The one table of a window is saved with Ctrl+Shift+S wherever the
    // focus is; with two, only the grid with the focus knows which is meant.
    Grid *onlyGrid = nullptr;
    int grids = 0;
    for (QWidget *w : made)
        if (auto *g = qobject_cast<Grid *>(w)) {
            onlyGrid = g;
            ++grids;
        }
    if (grids == 1)
        saveKeyForWindow(*onlyGrid);
    return made;
}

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

int titleBarWidth(const QString &title)
{
    // Window managers write titles in bold, about the size of the desktop's
    // general font.
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setBold(true);
    const QFontMetrics m(f);
    // The icon, three buttons and the frame: about six squares the height
    // of a title bar.
    return m.horizontalAdvance(title) + 6 * (m.height() + 5);
}

void setupWindow(QWidget *window, const QString &caption, int left, int top, int width, int height,
                 Colour background, double fontPoints)
{
    window->setWindowTitle(caption);
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    window->setFont(sansBold(fontPoints));
    window->setFixedSize(qMax(twips(width), titleBarWidth(caption)), twips(height));
    window->move(twips(left), twips(top));
    setBackground(window, background);
}

} // namespace tw
