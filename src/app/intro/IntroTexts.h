#pragma once
// The intro's words: the page titles, bodies and eyebrows, the closing
// button's label and the dots' spoken label. Fixed texts, never server data.

#include <QString>

namespace qv::app::pages {

QString introPageTitle(int page);
// Page 7 (and any page without its own text) reads by whether a member is signed in.
QString introPageBody(int page, bool authed);
QString introEyebrow(int page);
QString introContinueLabel(int index, bool authed);
QString introDotsLabel(int index);
// "Try the live demo" is offered on the last page to a visitor only.
bool introOffersDemo(int index, bool authed);

}  // namespace qv::app::pages
