#pragma once
// The windows' font, Tahoma 8 as the original's forms. Linux has no Tahoma of its own: the
// free Tahoma of the fonts-wine package, drawn to the same metrics, is loaded from its
// folder the first time; without it Qt falls back to a similar sans-serif.
#include <QFont>

namespace fv::gui {

QFont programFont();

} // namespace fv::gui
