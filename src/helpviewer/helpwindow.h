#pragma once
// The help viewer's window: one help file, shown with its contents links.
// Back and Forward retrace the links followed, zooming keeps the text that
// is at the top of the view in its place, and Find says when it went round
// the end of the text or found nothing.

#include <QByteArray>
#include <QMainWindow>
#include <QString>
#include <QTextBrowser>

#include <map>

class QAction;
class QLineEdit;

namespace tw
{

struct ShownDocument {
    QString title; // the first chapter heading, or empty
    QString html;
};

// A help file's bytes as the window shows them.
ShownDocument renderHelpFile(const QByteArray &bytes);
// "Thriftwell - <title>", the title alone when it already names the program,
// or the file's name when the document has no title.
QString helpWindowTitle(const QString &docTitle, const QString &fileName);

// The text view. It keeps a readable column on wide screens, and a place in
// the text (not a scroll offset) across zooming and the way back and forth.
class HelpBrowser : public QTextBrowser
{
  public:
    explicit HelpBrowser(QWidget *parent = nullptr);

    // Shows `html` as the first page of the history.
    void showDocument(const QString &html);

    // Side margins that centre a column of readable width.
    void fitColumn();
    // Zooms in (steps > 0) or out; the text at the top of the view stays there.
    void zoomKeepingPlace(int steps);

    // The document position shown at the top of the view, and scrolling so
    // that the line holding `position` is the top line.
    int topPosition() const;
    void scrollToPosition(int position);

    void backward() override;
    void forward() override;
    QVariant loadResource(int type, const QUrl &name) override;

  protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

  private:
    void rememberPlace();
    void returnToPlace();

    QString html_;
    // History index -> the top position when that page was left. The
    // browser's own history keeps pixel offsets, which a zoom makes wrong.
    std::map<int, int> places_;
    int wheelAngle_ = 0;
};

class HelpWindow : public QMainWindow
{
  public:
    HelpWindow(const ShownDocument &doc, const QString &title, QWidget *parent = nullptr);

    HelpBrowser *browser() const { return browser_; }
    QLineEdit *findBox() const { return findBox_; }
    QAction *backAction() const { return back_; }
    QAction *forwardAction() const { return forward_; }
    // The status bar's message ("" when none).
    QString statusText() const;

    // Finds the next (or previous) place of the find box's text, going round
    // to the other end of the text once, and says so in the status bar.
    void find(bool backward);
    void zoom(int steps) { browser_->zoomKeepingPlace(steps); }

  private:
    // `fromMatchStart`: the text was typed, so the last match may grow.
    void search(bool backward, bool fromMatchStart);

    HelpBrowser *browser_ = nullptr;
    QLineEdit *findBox_ = nullptr;
    QAction *back_ = nullptr;
    QAction *forward_ = nullptr;
};

} // namespace tw
