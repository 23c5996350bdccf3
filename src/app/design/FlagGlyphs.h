#pragma once
// Flags where the desktop's fonts can draw them. A flag is two regional
// indicator letters that a colour emoji font joins into one picture; without
// such a font they show as two empty boxes, so the text goes without them.

#include <QFont>
#include <QString>
#include <functional>

namespace qv::design {

// Whether the fonts, with their fallbacks, draw `text` as one glyph they have.
bool drawsAsOneGlyph(const QString& text, const QFont& font = QFont());

// `text` without the flags that `drawable` refuses, each with the space that
// follows it ("🇩🇪 Germany" becomes "Germany"); other characters stay.
QString withoutUndrawableFlags(const QString& text, const std::function<bool(const QString& flag)>& drawable = {});

}  // namespace qv::design
