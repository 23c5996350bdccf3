#pragma once
// Small capsule buttons that open a place in an outside map service in the
// member's browser: show the place, or directions to it. `MapLinksRow` lines
// them up with the coordinates as text at the trailing end.

#include <QAbstractButton>
#include <QUrl>
#include <functional>
#include <optional>

#include "core/geo/Mercator.h"

class QLabel;

namespace qv::design {

class MapLinkButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { Pin, Nav };
    MapLinkButton(const geo::Coordinate& place, const QString& label, Kind kind, QWidget* parent = nullptr);

    // Nothing when the place is not a valid coordinate; a click then does nothing.
    std::optional<QUrl> url() const;
    QSize sizeHint() const override;

    // Opens a web address; the system browser unless tests replace it.
    using Opener = std::function<void(const QUrl&)>;
    static void setOpenerForTesting(Opener opener);
    static void open(const QUrl& url);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    geo::Coordinate place_;
    Kind kind_;
};

class MapLinksRow : public QWidget {
    Q_OBJECT
public:
    // `coordinates` as the caller wants them shown; empty: none.
    MapLinksRow(const QList<QWidget*>& links, const QString& coordinates, QWidget* parent = nullptr);
};

}  // namespace qv::design
