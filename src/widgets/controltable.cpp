/*
 * Turns a table of ControlSpec rows into widgets in one pass, in table order. Each row makes its
 * widget under the window, or under a Frame built by an earlier row, then names it, sets its font,
 * places it at its twips rectangle through placeControl, colours it and hides it when flagged.
 * Every widget is kept by object name, so a later row can name an earlier one as its parent. Once
 * all are made, a window with exactly one Grid gets the save key bound for the whole window.
 */
#include "widgets/controltable.h"

#include "widgets/fonts.h"
#include "widgets/grid.h"
#include "widgets/gridexport.h"
#include "widgets/guard.h"
#include "widgets/quickhelp.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tw
{

Controls buildControls(QWidget *window, std::initializer_list<ControlSpec> table)
{
    Controls made;
    for (const ControlSpec &s : table) {
        QWidget *parent = window;
        QPoint origin(0, 0);
        // A parent is looked up only among rows already built, so a Frame must come before its
        // contents; a name not found leaves the control on the window.
        if (s.parent && made.contains(QString::fromLatin1(s.parent)))
            parent = made.value(QString::fromLatin1(s.parent));
        QWidget *w = nullptr;
        switch (s.kind) {
        case Kind::Label: {
            auto *l = new QLabel(s.caption, parent);
            l->setTextFormat(Qt::PlainText);
            // Without AutoSize a label wraps within its rectangle; with it the text stays on one
            // line, so adjustSize below can fit the width to the text.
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
        case Kind::Grid: {
            auto *g = new Grid(parent);
            offerCsv(*g);
            w = g;
            break;
        }
        }
        w->setObjectName(QString::fromLatin1(s.name));
        w->setFont(sansBold(s.fontPoints));
        // Grids, help panels and list boxes are marked as growing, so letWindowGrow gives them a
        // window's extra room; every other kind keeps its size.
        placeControl(w, s.left, s.top, s.width, s.height,
                     s.kind == Kind::Grid || s.kind == Kind::HelpPanel || s.kind == Kind::ListBox);
        setBackground(w, s.back);
        setForeground(w, s.fore);
        // adjustSize runs after placeControl, so the rectangle recorded for growing keeps the
        // table's size while the label's real geometry follows its text.
        if (s.kind == Kind::Label && (s.flags & AutoSize)) {
            setSizesItself(w);
            w->adjustSize();
        }
        if (s.flags & Hidden)
            w->hide();
        // A second row with the same name replaces the first in the hash; the first widget still
        // exists under its parent but can no longer be found by name.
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
    // With no grid nothing is bound, and with two or more no window-wide binding is made.
    if (grids == 1)
        saveKeyForWindow(*onlyGrid);
    return made;
}

} // namespace tw
