#include "app/design/RouteEnds.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/ChargeSpan.h"
#include "app/design/DetailPage.h"
#include "app/design/Fonts.h"
#include "app/design/OpenLink.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"

namespace qv::design {
namespace {

constexpr int kMarkColumn = 14;
constexpr int kMarkGap = 12;
constexpr qreal kMarkDiameter = 13;
constexpr qreal kRingWidth = 3;
constexpr qreal kMarkTop = 3;
constexpr qreal kMarkToLine = 3;
constexpr qreal kLineWidth = 2;
constexpr qreal kStub = 3;
constexpr qreal kKnobDiameter = 4;
constexpr int kUnderStart = 20;
constexpr int kEntryGap = 10;
constexpr qreal kPlaceSize = 15.5;
constexpr qreal kTimeSize = 13;
constexpr auto kDefaultMapBase = "https://maps.google.com";
constexpr auto kLinkTooltip = "Show on Google Maps";
constexpr auto kLinkHint = "Shows the place on a map";

QString& mapBase() {
    static QString base = QString::fromLatin1(kDefaultMapBase);
    return base;
}

std::function<void(const QUrl&)>& urlOpener() {
    static std::function<void(const QUrl&)> opener;
    return opener;
}

void strokeDots(QPainter& painter, qreal x, qreal top, qreal bottom) {
    if (bottom <= top) return;
    QPen pen(QColor(detailFaint()), kLineWidth, Qt::CustomDashLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    // Pattern lengths are in units of the pen width: 0.5 on, 5 off in points.
    pen.setDashPattern({0.5 / kLineWidth, 5 / kLineWidth});
    painter.setPen(pen);
    painter.drawLine(QPointF(x, top), QPointF(x, bottom));
}

class StartMark : public QWidget {
public:
    StartMark() {
        setFixedWidth(kMarkColumn);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        relayoutOnAppearanceChange(this);
    }
    QSize sizeHint() const override { return {kMarkColumn, static_cast<int>(kMarkTop + kMarkDiameter)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal cx = width() / 2.0;
        const QRectF ring(cx - kMarkDiameter / 2, kMarkTop, kMarkDiameter, kMarkDiameter);
        painter.setPen(QPen(QColor(paletteGreen()), kRingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ring.adjusted(kRingWidth / 2, kRingWidth / 2, -kRingWidth / 2, -kRingWidth / 2));
        strokeDots(painter, cx, ring.bottom() + kMarkToLine, height());
    }
};

class EndMark : public QWidget {
public:
    EndMark() {
        setFixedSize(kMarkColumn, static_cast<int>(kStub + kMarkDiameter));
        relayoutOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal cx = width() / 2.0;
        strokeDots(painter, cx, 0, kStub);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(paletteRed()));
        painter.drawEllipse(QRectF(cx - kMarkDiameter / 2, kStub, kMarkDiameter, kMarkDiameter));
        painter.setBrush(QColor(socKnob()));
        const qreal cy = kStub + kMarkDiameter / 2;
        painter.drawEllipse(QPointF(cx, cy), kKnobDiameter / 2, kKnobDiameter / 2);
    }
};

// One end's name and time; a link to the web map when the end has one.
class Entry : public QWidget {
public:
    explicit Entry(const RouteEnd& end) : url_(QVRouteEnds::mapUrl(end)) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kEntryGap);
        const bool known = end.place.has_value();
        auto* place = new StyledLabel(
            known ? QString::fromStdString(*end.place) : QString::fromUtf8(kUnknownPlace.data(), kUnknownPlace.size()),
            [] {
                return TextStyle{themedFont(FontDesign::Default, kPlaceSize, QFont::DemiBold), 0, false};
            },
            [known] { return known ? detailInk() : detailGrey(); });
        place->setWordWrap(true);
        place->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        place->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        row->addWidget(place, 1, Qt::AlignTop);
        if (end.time) {
            auto* time = new StyledLabel(
                QString::fromStdString(*end.time),
                [] {
                    return TextStyle{themedFont(FontDesign::Default, kTimeSize, QFont::Medium), 0, false};
                },
                [] { return detailGrey(); });
            time->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // On the first baseline of the name.
            const qreal drop = QFontMetricsF(place->font()).ascent() - QFontMetricsF(time->font()).ascent();
            time->setContentsMargins(0, std::max(0, static_cast<int>(std::lround(drop))), 0, 0);
            row->addWidget(time, 0, Qt::AlignTop);
        }
        setAccessibleName(QString::fromStdString(routeEndAccessibleLabel(end)));
        if (url_.isValid()) {
            setCursor(Qt::PointingHandCursor);
            setToolTip(QString::fromLatin1(kLinkTooltip));
            setAccessibleDescription(QString::fromLatin1(kLinkHint));
            setFocusPolicy(Qt::StrongFocus);
        }
    }

    bool isLink() const { return url_.isValid(); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (isLink() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open();
        QWidget::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (isLink() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)) {
            open();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    void open() const {
        if (urlOpener())
            urlOpener()(url_);
        else
            openLink(url_);
    }
    QUrl url_;
};

}  // namespace

QString QVRouteEnds::mapBaseAddress() { return mapBase(); }
void QVRouteEnds::setMapBaseAddress(const QString& base) { mapBase() = base; }
void QVRouteEnds::setUrlOpenerForTesting(std::function<void(const QUrl&)> opener) { urlOpener() = std::move(opener); }

QUrl QVRouteEnds::mapUrl(const RouteEnd& end) {
    const auto address = routeEndMapAddress(end, mapBase().toStdString());
    if (!address) return {};
    const QUrl url(QString::fromStdString(*address), QUrl::StrictMode);
    // Only a web address goes to the browser.
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return {};
    return url;
}

QVRouteEnds::QVRouteEnds(const RouteEnd& from, const RouteEnd& to, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* start = new QHBoxLayout;
    start->setSpacing(kMarkGap);
    start->addWidget(new StartMark);
    auto* fromColumn = new QVBoxLayout;
    fromColumn->setContentsMargins(0, 0, 0, kUnderStart);
    fromEntry_ = new Entry(from);
    fromColumn->addWidget(fromEntry_);
    start->addLayout(fromColumn, 1);
    column->addLayout(start);

    auto* end = new QHBoxLayout;
    end->setSpacing(kMarkGap);
    end->addWidget(new EndMark, 0, Qt::AlignTop);
    toEntry_ = new Entry(to);
    end->addWidget(toEntry_, 1, Qt::AlignTop);
    column->addLayout(end);
}

}  // namespace qv::design
