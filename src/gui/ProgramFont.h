#pragma once
// The windows' font, Tahoma 8, which the forms' sizes are made for. Linux has no Tahoma of
// its own: the free Tahoma of the fonts-wine package, drawn to the same metrics, is loaded
// from its folder the first time; without it Qt falls back to a similar sans-serif.
#include <QFont>

namespace fv::gui {

QFont programFont();

} // namespace fv::gui
