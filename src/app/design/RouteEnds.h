#pragma once
// The start and the end of a route, joined by a dotted line; an end with a
// place and coordinates opens a web map.
//
//   (o)  Depot Street 4          08:10     ring: green, 13 across
//    :
//    :   (20 points under the start entry)
//    :
//   (•)  Harbour Road            09:02     filled red with a knob-coloured dot

#include <QUrl>
#include <QWidget>
#include <functional>

#include "core/text/DetailFormat.h"

namespace qv::design {

class QVRouteEnds : public QWidget {
    Q_OBJECT
public:
    QVRouteEnds(const RouteEnd& from, const RouteEnd& to, QWidget* parent = nullptr);

    // The web map that the entries open (a public map that shows a place
    // searched for in the query item q).
    static QString mapBaseAddress();
    static void setMapBaseAddress(const QString& base);
    // The address an end opens; invalid when it has no link or no valid
    // http(s) address can be built.
    static QUrl mapUrl(const RouteEnd& end);
    // Tests: receives the address instead of the desktop's browser.
    static void setUrlOpenerForTesting(std::function<void(const QUrl&)> opener);

    // The entry widgets, for tests.
    QWidget* fromEntry() const { return fromEntry_; }
    QWidget* toEntry() const { return toEntry_; }

private:
    QWidget* fromEntry_;
    QWidget* toEntry_;
};

}  // namespace qv::design
