#include "app/kit/CarPicture.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QTimer>

#include "app/design/HeadlightColors.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"

namespace qv::design {

namespace {
using design::SystemPrefs;

bool reduceMotion() { return SystemPrefs::instance().reduceMotion(); }

// Fades towards the edges: clear at the border, full from 12 % (across) and
// 16 % (down) in.
void maskEdges(QPainter& painter, const QRectF& box) {
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient across(box.topLeft(), box.topRight());
    across.setColorAt(0, Qt::transparent);
    across.setColorAt(0.12, design::pureBlack());
    across.setColorAt(0.88, design::pureBlack());
    across.setColorAt(1, Qt::transparent);
    painter.fillRect(box, across);
    QLinearGradient down(box.topLeft(), box.bottomLeft());
    down.setColorAt(0, Qt::transparent);
    down.setColorAt(0.16, design::pureBlack());
    down.setColorAt(0.84, design::pureBlack());
    down.setColorAt(1, Qt::transparent);
    painter.fillRect(box, down);
}

// A widget cannot paint past its own box, so a glow that should spill over
// the neighbours would end in a hard cut at the leading edge: fade it there.
void maskLeadingEdge(QPainter& painter, const QRectF& box) {
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient across(box.topLeft(), box.topRight());
    across.setColorAt(0, Qt::transparent);
    across.setColorAt(0.12, design::pureBlack());
    across.setColorAt(1, design::pureBlack());
    painter.fillRect(box, across);
}

void paintBeam(QPainter& painter, QPointF centre, QSizeF size, const std::vector<std::pair<double, QColor>>& stops) {
    QRadialGradient gradient(0.5, 0.5, 0.5);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    for (const auto& [at, color] : stops) gradient.setColorAt(at, color);
    QRectF frame(QPointF(), size);
    frame.moveCenter(centre);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(frame);
}
}  // namespace

class CarHeadlights::GlowLayer : public QWidget {
public:
    explicit GlowLayer(CarHeadlights* owner) : QWidget(owner), owner_(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (owner_->glow_ <= 0) return;
        const qreal w = width();
        const qreal h = height();
        auto region = headlightBeamRegion(w, h);
        QRectF beam(region.x, region.y, region.width, region.height);

        // Drawn into an image so that the edge mask touches only the glow.
        QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(devicePixelRatioF());
        image.fill(Qt::transparent);
        {
            QPainter glow(&image);
            glow.setRenderHint(QPainter::Antialiasing);
            glow.setClipRect(beam);
            QColor warm = design::headlights::core();
            QColor soft = design::headlights::spill();
            auto at = [](QColor color, double opacity) {
                color.setAlphaF(opacity);
                return color;
            };
            // The blur is approximated by the gradients' own softness.
            paintBeam(glow, beam.topLeft() + QPointF(0.16 * beam.width(), 0.55 * beam.height()),
                      QSizeF(0.6 * beam.width(), beam.height()),
                      {{0, at(warm, 0.95)}, {0.5, at(soft, 0.30)}, {0.75, Qt::transparent}, {1, Qt::transparent}});
            paintBeam(glow, beam.topLeft() + QPointF(0.46 * beam.width(), 0.62 * beam.height()),
                      QSizeF(0.52 * beam.width(), 0.88 * beam.height()),
                      {{0, at(warm, 0.80)}, {0.65, Qt::transparent}, {1, Qt::transparent}});
            if (owner_->contained_)
                maskEdges(glow, QRectF(rect()));
            else
                maskLeadingEdge(glow, QRectF(rect()));
        }
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Screen);
        painter.setOpacity(owner_->glow_);
        painter.drawImage(QPointF(), image);
    }

private:
    CarHeadlights* owner_;
};

CarHeadlights::CarHeadlights(QWidget* content, bool contained, QWidget* parent)
    : QWidget(parent), content_(content), layer_(nullptr), contained_(contained) {
    content_->setParent(this);
    layer_ = new GlowLayer(this);
    setMouseTracking(true);
    setObjectName(QStringLiteral("qv.carHeadlights"));
    setAccessibleName(QStringLiteral("Car image"));
    setAccessibleDescription(QStringLiteral("Flashes the headlights in this preview"));
    setProperty("accessibleValue", QStringLiteral("Lights off"));
    setFocusPolicy(Qt::TabFocus);
    glowMotion_.setEasingCurve(QEasingCurve::OutQuad);
    connect(&glowMotion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        glow_ = value.toDouble();
        layer_->update();
    });
}

int CarHeadlights::ms(double seconds) const { return qMax(1, qRound(seconds * 1000 / timeScale_)); }

void CarHeadlights::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    content_->setGeometry(rect());
    layer_->setGeometry(rect());
    layer_->raise();
}

void CarHeadlights::setHitPath(const QPainterPath& unitPath) { hitPath_ = unitPath; }

bool CarHeadlights::onCar(QPointF point) const {
    if (width() <= 0 || height() <= 0 || hitPath_.isEmpty()) return false;
    QPainterPath path = hitPath_;
    path.setFillRule(Qt::WindingFill);
    return path.contains(QPointF(point.x() / width(), point.y() / height()));
}

void CarHeadlights::setGreetWhenReady(bool ready) {
    bool turnedOn = ready && !greetWhenReady_;
    greetWhenReady_ = ready;
    if (turnedOn) greet();
}

void CarHeadlights::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (greetWhenReady_) greet();
}

void CarHeadlights::setLit(bool lit) {
    if (lit == lit_) return;
    lit_ = lit;
    setProperty("accessibleValue", lit ? QStringLiteral("Lights on") : QStringLiteral("Lights off"));
    emit askGlowChanged(lit);
}

void CarHeadlights::animateGlow(double target, double seconds) {
    glowMotion_.stop();
    glowMotion_.setDuration(ms(seconds));
    glowMotion_.setStartValue(glow_);
    glowMotion_.setEndValue(target);
    glowMotion_.start();
}

void CarHeadlights::flash() {
    if (asking_) return;
    int generation = ++flashGeneration_;  // cancels an earlier flash
    if (reduceMotion()) return;
    asking_ = true;
    setLit(true);
    runFlashStep(generation, 0);
}

void CarHeadlights::runFlashStep(int generation, std::size_t step) {
    // A newer flash has replaced this one.
    if (generation != flashGeneration_) return;
    if (step == kFlashSteps.size()) {
        asking_ = false;
        glowMotion_.stop();
        glow_ = 0;
        layer_->update();
        setLit(false);
        return;
    }
    const auto& next = kFlashSteps[step];
    animateGlow(next.glow, next.seconds);
    QTimer::singleShot(ms(next.seconds), this, [this, generation, step] { runFlashStep(generation, step + 1); });
}

void CarHeadlights::greet() {
    if (played_ || reduceMotion()) return;
    played_ = true;
    QTimer::singleShot(ms(kGreetingDelaySeconds), this, [this] { runGreetStep(0); });
}

void CarHeadlights::runGreetStep(std::size_t step) {
    // A flash takes over from the greeting.
    if (asking_ || step == kGreetingSteps.size()) return;
    const auto& next = kGreetingSteps[step];
    animateGlow(next.glow, next.seconds);
    QTimer::singleShot(ms(next.seconds), this, [this, step] { runGreetStep(step + 1); });
}

void CarHeadlights::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onCar(event->position())) {
        flash();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CarHeadlights::mouseMoveEvent(QMouseEvent* event) {
    hover(event->position());
    QWidget::mouseMoveEvent(event);
}

void CarHeadlights::leaveEvent(QEvent* event) {
    hover(std::nullopt);
    QWidget::leaveEvent(event);
}

void CarHeadlights::hover(std::optional<QPointF> point) {
    bool inside = point && onCar(*point);
    if (hoverArm_.overCar(inside)) flash();
    if (!inside && !asking_) setLit(false);
}

bool CarHeadlights::event(QEvent* event) {
    // The accessibility default action and a keyboard press flash too.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return) {
            flash();
            return true;
        }
    }
    return QWidget::event(event);
}

}  // namespace qv::design
