#pragma once
// The step the calculators that keep their last result share: a computed
// result is kept; a refused one leaves nothing kept and shows its message,
// titled as its engine titles it for the window.

#include "widgets/controltable.h"
#include "widgets/dialogs.h"

#include <QWidget>

#include <optional>
#include <utility>

namespace tw
{

// True when `result` was computed (it is then in `kept`); otherwise `kept`
// is emptied and the refusal's message shown over `window`.
template <typename Result>
bool keepComputed(QWidget *window, std::optional<Result> &kept, Result result)
{
    if (result.computed()) {
        kept = std::move(result);
        return true;
    }
    kept.reset();
    QString title;
    if constexpr (requires { result.messageTitle(); })
        title = q(result.messageTitle());
    else
        title = q(result.messageTitle(window->windowTitle().toStdString()));
    dialogs().message(window, q(result.message), title);
    return false;
}

} // namespace tw
