#pragma once
// The windows' font, Tahoma 8, which the forms' sizes are made for. Linux has no Tahoma of
// its own: the free Tahoma of the fonts-wine package, drawn to the same metrics, is loaded
// from its folder the first time; without it Qt falls back to a similar sans-serif.
#include <QByteArray>
#include <QFont>

namespace fv::gui {

QFont programFont();

// A TrueType font whose declared ascents and descents (hhea, OS/2 typographic and Windows,
// and the line metrics of its bitmap sizes) reach at least the top and bottom of its
// Latin-1 letters. The fonts-wine Tahoma declares a typographic ascent of 1566 units (and
// asks for it to be used) where "Ô" reaches 2078, and 9 pixels above the line at 11 pixels
// where "Ô" reaches 12: widgets sized to the text's height would cut the accents over
// capitals off.
QByteArray withRoomForItsLetters(QByteArray font);

} // namespace fv::gui
