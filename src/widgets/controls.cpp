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
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOption>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tw
{

namespace
{
// What a growing window reads of its controls: the table rectangle (pixels),
// whether the control takes the extra room, whether it sizes itself.
const char *const kDesignProperty = "twTableRect";
const char *const kGrowsProperty = "twGrows";
const char *const kAutoSizeProperty = "twAutoSize";
} // namespace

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
        placeControl(w, s.left, s.top, s.width, s.height,
                     s.kind == Kind::Grid || s.kind == Kind::HelpPanel || s.kind == Kind::ListBox);
        setBackground(w, s.back);
        setForeground(w, s.fore);
        if (s.kind == Kind::Label && (s.flags & AutoSize)) {
            w->setProperty(kAutoSizeProperty, true);
            w->adjustSize();
        }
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

namespace
{
// The width a title bar needs for `title`, or (when the title surely fits
// in `room` however wide its letters are) an upper bound no larger than
// `room`, found without loading the font: a font loaded costs the start of
// the program.
int titleBarWidthWithin(const QString &title, int room)
{
    // Window managers write titles in bold, about the size of the desktop's
    // general font.
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setBold(true);
    const int px = f.pixelSize() > 0 ? f.pixelSize() : qCeil(f.pointSizeF() * 96.0 / 72.0);
    if (px > 0 && px < 64) {
        const int most = static_cast<int>(title.size()) * 2 * px + 6 * (3 * px + 5);
        if (most <= room)
            return most;
    }
    const QFontMetrics m(f);
    // The icon, three buttons and the frame: about six squares the height
    // of a title bar.
    return m.horizontalAdvance(title) + 6 * (m.height() + 5);
}
} // namespace

int titleBarWidth(const QString &title)
{
    return titleBarWidthWithin(title, 0);
}

void setupWindow(QWidget *window, const QString &caption, int left, int top, int width, int height,
                 Colour background, double fontPoints)
{
    window->setWindowTitle(caption);
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    window->setFont(sansBold(fontPoints));
    window->setFixedSize(qMax(twips(width), titleBarWidthWithin(caption, twips(width))),
                         twips(height));
    window->move(twips(left), twips(top));
    window->setProperty(kDesignProperty, QRect(0, 0, twips(width), twips(height)));
    setBackground(window, background);
}

QRect tableRect(const QWidget *control)
{
    return control->property(kDesignProperty).toRect();
}

void placeControl(QWidget *control, int left, int top, int width, int height, bool grows)
{
    const QRect r = twipsRect(left, top, width, height);
    control->setGeometry(r);
    control->setProperty(kDesignProperty, r);
    control->setProperty(kGrowsProperty, grows);
}

namespace
{

// How a control's edges follow a growing window along one axis.
enum class Anchor {
    Stretch,      // both edges mapped: it takes its share of the extra room
    Start,        // keeps its place from the start of the room beside it
    StartToEnd,   // as Start, and its far edge reaches the room's far edge
    Proportional, // keeps its size; its centre (or start, if it sizes
                  // itself) mapped
    Follow,       // moves as the control it lies on
};

// Edges closer than this (pixels) are taken as lined up.
constexpr int kSnap = 3;

struct Span {
    int a, b; // start and end (exclusive)
};

Span spanOf(const QRect &r, int axis)
{
    return axis == 0 ? Span{r.x(), r.x() + r.width()} : Span{r.y(), r.y() + r.height()};
}

bool overlap(Span s, Span t)
{
    return s.a < t.b && t.a < s.b;
}

class WindowGrowth : public QObject
{
  public:
    WindowGrowth(QWidget *window, const QRect &design) : QObject(window), window_(window)
    {
        designSize_[0] = design.width();
        designSize_[1] = design.height();
        collect();
        for (int axis : {0, 1})
            findPieces(axis);
        for (std::size_t i = 0; i < items_.size(); ++i)
            for (int axis : {0, 1})
                items_[i].anchor[axis] = anchorOf(i, axis);
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == window_ && e->type() == QEvent::Resize)
            layout();
        return false;
    }

    void layout()
    {
        const int extra[2] = {std::max(0, window_->width() - designSize_[0]),
                              std::max(0, window_->height() - designSize_[1])};
        for (Item &it : items_) {
            if (!it.w)
                continue;
            QRect g = it.w->geometry();
            for (int axis : {0, 1}) {
                const Span d = spanOf(it.design, axis);
                const int size = axis == 0 ? g.width() : g.height();
                Span n = d;
                switch (it.anchor[axis]) {
                case Anchor::Stretch:
                    n = {map(axis, d.a, extra[axis]), map(axis, d.b, extra[axis])};
                    break;
                case Anchor::Start:
                case Anchor::StartToEnd: {
                    const Span p = pieceBeside(axis, d);
                    const int shift = map(axis, p.a, extra[axis]) - p.a;
                    n = {d.a + shift, d.a + shift + size};
                    if (it.anchor[axis] == Anchor::StartToEnd)
                        n.b = map(axis, d.b, extra[axis]);
                    break;
                }
                case Anchor::Proportional: {
                    if (it.autoSize) {
                        n.a = map(axis, d.a, extra[axis]);
                    } else {
                        const int centre = (d.a + d.b) / 2;
                        n.a = map(axis, centre, extra[axis]) - (centre - d.a);
                    }
                    n.b = n.a + size;
                    break;
                }
                case Anchor::Follow: {
                    const Item &l = items_[static_cast<std::size_t>(it.leader)];
                    n.a = d.a + (l.placed[axis] - spanOf(l.design, axis).a);
                    n.b = n.a + size;
                    break;
                }
                }
                it.placed[axis] = n.a;
                if (axis == 0) {
                    g.setX(n.a);
                    g.setWidth(n.b - n.a);
                } else {
                    g.setY(n.a);
                    g.setHeight(n.b - n.a);
                }
            }
            if (g != it.w->geometry())
                it.w->setGeometry(g);
        }
    }

  private:
    struct Item {
        QPointer<QWidget> w;
        QRect design;
        bool grows = false, autoSize = false, shownAtStart = false;
        int leader = -1;
        Anchor anchor[2] = {Anchor::Proportional, Anchor::Proportional};
        int placed[2] = {0, 0};
    };

    void collect()
    {
        for (QObject *o : window_->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w || w->isWindow() || !w->property(kDesignProperty).isValid())
                continue;
            Item it;
            it.w = w;
            it.design = w->property(kDesignProperty).toRect();
            it.grows = w->property(kGrowsProperty).toBool();
            it.autoSize = w->property(kAutoSizeProperty).toBool();
            it.shownAtStart = !w->isHidden();
            items_.push_back(it);
        }
        // The control a control lies on, or (sizing itself to its text)
        // sits against: the smallest such one built before it.
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const QRect r = items_[i].design;
            long long best = -1;
            for (std::size_t j = 0; j < i; ++j) {
                const Item &c = items_[j];
                if (c.grows)
                    continue;
                const QRect k = c.design;
                const bool inside = r.x() >= k.x() - kSnap && r.y() >= k.y() - kSnap &&
                                    r.x() + r.width() <= k.x() + k.width() + kSnap &&
                                    r.y() + r.height() <= k.y() + k.height() + kSnap;
                const bool against =
                    items_[i].autoSize && ((std::abs(r.x() - (k.x() + k.width())) <= kSnap &&
                                            overlap(spanOf(r, 1), spanOf(k, 1))) ||
                                           (std::abs(r.y() - (k.y() + k.height())) <= kSnap &&
                                            overlap(spanOf(r, 0), spanOf(k, 0))));
                const long long area = static_cast<long long>(k.width()) * k.height();
                if ((inside || against) && (best < 0 || area < best)) {
                    best = area;
                    items_[i].leader = static_cast<int>(j);
                }
            }
        }
    }

    // The room that grows along an axis: the spans of the growing controls
    // shown at the start, joined where they overlap; the whole window when
    // there are none.
    void findPieces(int axis)
    {
        std::vector<Span> spans;
        for (const Item &it : items_)
            if (it.grows && it.shownAtStart)
                spans.push_back(spanOf(it.design, axis));
        if (spans.empty())
            spans.push_back({0, designSize_[axis]});
        std::sort(spans.begin(), spans.end(), [](Span x, Span y) { return x.a < y.a; });
        std::vector<Span> &pieces = pieces_[axis];
        for (Span s : spans) {
            if (!pieces.empty() && s.a < pieces.back().b)
                pieces.back().b = std::max(pieces.back().b, s.b);
            else
                pieces.push_back(s);
        }
        total_[axis] = 0;
        for (Span p : pieces)
            total_[axis] += p.b - p.a;
    }

    // A coordinate of the table's layout in the grown window: the extra
    // room is shared by the pieces in proportion to their lengths.
    int map(int axis, int v, int extra) const
    {
        if (total_[axis] <= 0 || extra == 0)
            return v;
        double add = 0;
        for (Span p : pieces_[axis]) {
            const double share = double(extra) * (p.b - p.a) / total_[axis];
            if (v >= p.b)
                add += share;
            else if (v > p.a)
                add += share * (v - p.a) / (p.b - p.a);
        }
        return v + static_cast<int>(std::lround(add));
    }

    Span pieceBeside(int axis, Span s) const
    {
        for (Span p : pieces_[axis])
            if (overlap(p, s))
                return p;
        return {s.a, s.a};
    }

    Anchor anchorOf(std::size_t i, int axis) const
    {
        const Item &it = items_[i];
        if (it.grows)
            return Anchor::Stretch;
        if (it.leader >= 0 &&
            items_[static_cast<std::size_t>(it.leader)].anchor[axis] != Anchor::Stretch)
            return Anchor::Follow;
        const Span s = spanOf(it.design, axis);
        const std::vector<Span> &pieces = pieces_[axis];
        if (s.a <= pieces.front().a + kSnap && s.b >= pieces.back().b - kSnap)
            return Anchor::Stretch;
        bool beside = false;
        for (const Item &g : items_) {
            if (!g.grows || !g.shownAtStart)
                continue;
            const Span gs = spanOf(g.design, axis);
            if (std::abs(s.a - gs.a) <= kSnap && std::abs(s.b - gs.b) <= kSnap)
                return Anchor::Stretch;
            if (overlap(s, gs) && !overlap(spanOf(it.design, 1 - axis), spanOf(g.design, 1 - axis)))
                beside = true;
        }
        // Beside the growing room, a column of controls stays packed at the
        // top; a row of them spreads along its edge.
        if (beside && axis == 1)
            return std::abs(s.b - pieceBeside(axis, s).b) <= kSnap ? Anchor::StartToEnd
                                                                   : Anchor::Start;
        return Anchor::Proportional;
    }

    QWidget *window_;
    int designSize_[2] = {0, 0};
    std::vector<Item> items_;
    std::vector<Span> pieces_[2];
    int total_[2] = {0, 0};
};

} // namespace

void letWindowGrow(QWidget *window)
{
    const QRect design = window->property(kDesignProperty).toRect();
    window->setWindowFlags(window->windowFlags() | Qt::WindowMaximizeButtonHint);
    QSize opening = window->size();
    // On the screen: no larger than it, and inside it.
    const QRect room = window->screen() ? window->screen()->availableGeometry() : QRect();
    if (room.isValid())
        opening = opening.boundedTo(room.size());
    window->setMinimumSize(opening);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->resize(opening);
    if (room.isValid())
        window->move(std::clamp(window->x(), room.left(),
                                std::max(room.left(), room.right() + 1 - opening.width())),
                     std::clamp(window->y(), room.top(),
                                std::max(room.top(), room.bottom() + 1 - opening.height())));
    auto *growth = new WindowGrowth(window, design.isValid() ? design : window->rect());
    growth->layout();
}

} // namespace tw
