#include "widgets/controls.h"

#include "widgets/fonts.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QVariant>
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

void setSizesItself(QWidget *control)
{
    control->setProperty(kAutoSizeProperty, true);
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
    Start,        // keeps its size and its place from the start of the room
                  // beside it (or of the column it is stacked in)
    Proportional, // keeps its size and moves with its group (the controls
                  // in line with it), whose centre is mapped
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
        stackColumns();
        for (int axis : {0, 1})
            findGroups(axis);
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
                case Anchor::Start: {
                    const Span p = it.piece[axis];
                    const int shift = map(axis, p.a, extra[axis]) - p.a;
                    n = {d.a + shift, d.a + shift + size};
                    break;
                }
                case Anchor::Proportional: {
                    const int shift = groupShift(axis, it.group[axis], extra[axis]);
                    n = {d.a + shift, d.a + shift + size};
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
        Span piece[2] = {{0, 0}, {0, 0}}; // Start: the room it keeps its place in
        int group[2] = {-1, -1};          // Proportional: its group
        int placed[2] = {0, 0};
    };

    // Controls that keep their size and move as one: a row of buttons on
    // its strip, a caption and its box. `leader`: the stretching control
    // they lie on, whose centre they keep; else the centre of their span.
    struct Group {
        int leader = -1;
        Span span{0, 0};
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
        // Nothing grows: the controls stay together as one block, centred
        // in the window, rather than flying to its corners.
        centred_ = spans.empty();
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
        if (centred_)
            return v + extra / 2;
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
        // top, each keeping its size; a row of them moves along its edge.
        if (beside && axis == 1)
            return Anchor::Start;
        return Anchor::Proportional;
    }

    // Whether a control reaches across the growing room (along the width),
    // as a strip of buttons under a grid does, rather than standing in a
    // column beside it.
    bool acrossRoom(const Item &it) const
    {
        for (const Item &g : items_)
            if (g.grows && g.shownAtStart && overlap(spanOf(it.design, 0), spanOf(g.design, 0)))
                return true;
        return false;
    }

    // Start anchors take the room beside them; a control stacked right
    // under one of a column (a box below the last label beside a grid)
    // stays in that column rather than drifting with the bottom edge.
    void stackColumns()
    {
        for (Item &it : items_)
            if (it.anchor[1] == Anchor::Start)
                it.piece[1] = pieceBeside(1, spanOf(it.design, 1));
        for (bool more = true; more;) {
            more = false;
            for (Item &it : items_) {
                if (it.anchor[1] != Anchor::Proportional || it.leader >= 0 || acrossRoom(it))
                    continue;
                for (const Item &above : items_) {
                    if (above.anchor[1] != Anchor::Start || above.grows)
                        continue;
                    const int gap = it.design.y() - (above.design.y() + above.design.height());
                    if (gap >= -kSnap && gap <= kSnap &&
                        overlap(spanOf(it.design, 0), spanOf(above.design, 0))) {
                        it.anchor[1] = Anchor::Start;
                        it.piece[1] = above.piece[1];
                        more = true;
                        break;
                    }
                }
            }
        }
    }

    // Which controls of an axis move as one: those that keep their size
    // and lie in line across it (their spans on the other axis meet), on
    // the same stretching control or over the same growing room. Controls
    // in the room between growing ones all move alike anyway.
    void findGroups(int axis)
    {
        const std::size_t n = items_.size();
        std::vector<int> key(n, -1), parent(n);
        for (std::size_t i = 0; i < n; ++i) {
            parent[i] = static_cast<int>(i);
            const Item &it = items_[i];
            if (it.anchor[axis] != Anchor::Proportional)
                continue;
            if (it.leader >= 0) {
                key[i] = it.leader;
                continue;
            }
            const Span s = spanOf(it.design, axis);
            const int centre = (s.a + s.b) / 2;
            const std::vector<Span> &pieces = pieces_[axis];
            for (std::size_t p = 0; p < pieces.size(); ++p)
                if (centre > pieces[p].a && centre < pieces[p].b)
                    key[i] = static_cast<int>(n + p);
            if (centred_)
                key[i] = static_cast<int>(n);
        }
        auto root = [&parent](int i) {
            while (parent[static_cast<std::size_t>(i)] != i)
                i = parent[static_cast<std::size_t>(i)] =
                    parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
            return i;
        };
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (key[i] < 0 || key[i] != key[j])
                    continue;
                Span a = spanOf(items_[i].design, 1 - axis);
                const Span b = spanOf(items_[j].design, 1 - axis);
                a = {a.a - kSnap, a.b + kSnap};
                if (overlap(a, b))
                    parent[static_cast<std::size_t>(root(static_cast<int>(i)))] =
                        root(static_cast<int>(j));
            }
        }
        std::vector<int> groupOf(n, -1);
        std::vector<Group> &groups = groups_[axis];
        for (std::size_t i = 0; i < n; ++i) {
            Item &it = items_[i];
            if (it.anchor[axis] != Anchor::Proportional)
                continue;
            const auto r = static_cast<std::size_t>(root(static_cast<int>(i)));
            const Span s = spanOf(it.design, axis);
            if (groupOf[r] < 0) {
                groupOf[r] = static_cast<int>(groups.size());
                Group g;
                if (key[i] >= 0 && key[i] < static_cast<int>(n))
                    g.leader = key[i];
                g.span = s;
                groups.push_back(g);
            }
            Group &g = groups[static_cast<std::size_t>(groupOf[r])];
            g.span = {std::min(g.span.a, s.a), std::max(g.span.b, s.b)};
            it.group[axis] = groupOf[r];
        }
    }

    // How far a group moves: as the centre of the control it lies on, or
    // as the centre of its own span.
    int groupShift(int axis, int group, int extra) const
    {
        if (group < 0)
            return 0;
        const Group &g = groups_[axis][static_cast<std::size_t>(group)];
        Span s = g.span;
        if (g.leader >= 0)
            s = spanOf(items_[static_cast<std::size_t>(g.leader)].design, axis);
        const int twice = s.a + s.b;
        return (map(axis, s.a, extra) + map(axis, s.b, extra) - twice) / 2;
    }

    QWidget *window_;
    int designSize_[2] = {0, 0};
    std::vector<Item> items_;
    std::vector<Span> pieces_[2];
    std::vector<Group> groups_[2];
    int total_[2] = {0, 0};
    bool centred_ = false;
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
