#pragma once
// The program's style: `base` (the platform's choice), except that the
// keyboard focus always shows. The standard style marks a focused control
// only after the Tab key was used in its window, so a button focused by the
// program, a click or an access key, and a button with its own colour, look
// the same focused or not. The application takes ownership.

class QStyle;

namespace tw
{

QStyle *focusMarkStyle(QStyle *base);

} // namespace tw
