#pragma once
// A callback into a window that may be gone checks first.

#include <QPointer>

#include <utility>

namespace tw
{

// A callback that does nothing once `receiver` is gone.
template <typename Receiver, typename F> auto guarded(Receiver *receiver, F f)
{
    return [p = QPointer<Receiver>(receiver), f = std::move(f)](auto &&...args) {
        if (p)
            f(std::forward<decltype(args)>(args)...);
    };
}

} // namespace tw
