#pragma once
// The hourglass pointer while a long step runs (reading or writing a file,
// sorting); the normal pointer again at done() (before a message) or at the
// end of the scope, whatever happens.

#include <QApplication>

namespace tw
{

class Hourglass
{
  public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { done(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
    void done()
    {
        if (on_)
            QApplication::restoreOverrideCursor();
        on_ = false;
    }

  private:
    bool on_ = true;
};

} // namespace tw
