#include "app/assistant/AIAnalystHost.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QTimer>

#include "app/assistant/AIAnalystPanel.h"
#include "app/assistant/AIAskButton.h"
#include "app/assistant/AIAskShadow.h"
#include "app/assistant/AIDragHandle.h"
#include "app/assistant/PopEffect.h"
#include "app/assistant/PopGhost.h"
#include "app/design/Environment.h"
#include "app/design/Palette.h"
#include "app/design/SoftShadow.h"
#include "app/kit/SheetPresence.h"
#include "app/services/assistant/AIAnalyst.h"

namespace qv::app::pages::assistant {
namespace {
constexpr int kShowDelayMs = 600;
constexpr int kAvailableDelayMs = 300;
constexpr qreal kButtonDragThreshold = 10;
constexpr qreal kShadowOpacity = 0.28;
constexpr qreal kShadowBlur = 30;
constexpr qreal kShadowDrop = 18;

// The panel's shadow, under it.
class PanelShadow : public QWidget {
public:
    explicit PanelShadow(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    static QMargins room() {
        const int blur = static_cast<int>(kShadowBlur);
        return {blur, blur, blur, blur + static_cast<int>(kShadowDrop)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = QRectF(rect()).marginsRemoved(room());
        design::SoftShadow{design::pureBlack(qRound(kShadowOpacity * 255)), kShadowBlur, QPointF(0, kShadowDrop)}.paint(
            painter, shape, AIAnalystPanel::cornerRadius());
    }
};
}  // namespace

AIAnalystHost::AIAnalystHost(QWidget* area, AssistantContext context, QObject* parent)
    : QObject(parent), area_(area), context_(std::move(context)), analyst_(*context_.analyst) {
    buttonShadow_ = new AIAskShadow(area);
    buttonShadow_->hide();
    button_ = new AIAskButton(area);
    button_->hide();
    buttonDrag_ = new AIDragHandle(
        button_, kButtonDragThreshold, [this](QSizeF t) { buttonDragged(t); }, [this] { buttonDragEnded(); });
    connect(button_, &QAbstractButton::clicked, this, [this] {
        if (!buttonDrag_->dragging()) toggleAssistant();
    });
    connect(&analyst_, &AIAnalyst::openChanged, this, [this] {
        if (!onScreen_) return;
        // Opened now by the member (the pill, an Analyze action): the panel
        // takes the keys, so that Escape closes it. Shown again on another
        // page, it leaves the focus where the member put it.
        const bool opening = analyst_.isOpen() && available_ && !panel_;
        setShowing(analyst_.isOpen() && available_);
        if (opening && panel_) panel_->takeFocusWhenShown();
    });
    connect(&analyst_, &AIAnalyst::offsetChanged, this, &AIAnalystHost::placePanel);
    connect(&design::SheetPresence::instance(), &design::SheetPresence::changed, this, [this](QWidget* window) {
        if (area_ && area_->window() == window) placeButton();
    });
    area->installEventFilter(this);
    // A window left or motion reduced mid-pop: the pieces stand as they end.
    gate_ = new design::MotionGate(area, this);
    connect(gate_, &design::MotionGate::liveChanged, this, [this](bool live) {
        if (!live) finishPops();
    });
    gate_->update();  // the area may be on screen already
    if (area->isVisible()) pageAppeared();
}

void AIAnalystHost::finishPops() {
    if (PopEffect* pop = PopEffect::of(button_)) pop->finish();
    if (area_)
        for (auto* ghost : area_->findChildren<PopGhost*>(Qt::FindDirectChildrenOnly)) ghost->finish();
}

QPixmap AIAnalystHost::pictureOf(QWidget* piece, QWidget* shadow) {
    // The piece's picture over its shadow's, as they stand.
    const QRect place = shadow ? shadow->geometry() : piece->geometry();
    const qreal ratio = piece->devicePixelRatioF();
    QPixmap picture(place.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    // Drawn without a window background: the page shows past the corners and the shadow.
    QPainter painter(&picture);
    if (shadow) shadow->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    piece->render(&painter, piece->geometry().topLeft() - place.topLeft(), QRegion(), QWidget::DrawChildren);
    return picture;
}

void AIAnalystHost::popInPanel() {
    const QRect place = shadow_ ? shadow_->geometry() : panel_->geometry();
    panel_->layout()->activate();
    const QPixmap picture = pictureOf(panel_, shadow_);
    // Under its picture until the pop ends; then the panel itself.
    panel_->hide();
    if (shadow_) shadow_->hide();
    new PopGhost(area_, place, picture, QRectF(panel_->geometry()).center() - QPointF(place.topLeft()), true,
                 [panel = panel_, shadow = shadow_] {
                     if (shadow) shadow->show();
                     if (panel) {
                         panel->show();
                         panel->raise();
                     }
                 });
}

void AIAnalystHost::popOutPanel() {
    if (!gate_->live() || !panel_ || !area_) return;
    // A panel still coming leaves its picture's pop for the one going.
    for (auto* ghost : area_->findChildren<PopGhost*>(Qt::FindDirectChildrenOnly))
        if (ghost->entering()) ghost->finish();
    const QRect place = shadow_ ? shadow_->geometry() : panel_->geometry();
    new PopGhost(area_, place, pictureOf(panel_, shadow_),
                 QRectF(panel_->geometry()).center() - QPointF(place.topLeft()));
}

AIAnalystPanel* AIAnalystHost::panel() const { return panel_.data(); }

AIAnalystHost::~AIAnalystHost() {
    if (panel_) panel_->deleteLater();
    if (shadow_) shadow_->deleteLater();
}

void AIAnalystHost::setVin(std::optional<std::string> vin) {
    if (vin == vin_) return;
    vin_ = std::move(vin);
    analyst_.setContext(vin_, view_);
}

void AIAnalystHost::setView(std::optional<std::string> view) {
    if (view == view_) return;
    view_ = std::move(view);
    // Another page: the old page's panel leaves with it, the new page shows
    // it again after a moment.
    pageLeft();
    pageAppeared();
}

void AIAnalystHost::setAvailable(bool available) {
    if (available == available_) return;
    available_ = available;
    placeButton();
    if (!onScreen_) return;
    if (!available) {
        setShowing(false);
    } else if (analyst_.isOpen()) {
        QTimer::singleShot(kAvailableDelayMs, this, &AIAnalystHost::showIfOpen);
    }
}

void AIAnalystHost::setQuota(std::optional<AIQuota> quota) {
    quota_ = quota;
    analyst_.applyQuota(quota_);
}

void AIAnalystHost::setFabPos(FabFraction saved) {
    saved_ = saved;
    placeButton();
}

void AIAnalystHost::pageAppeared() {
    onScreen_ = true;
    analyst_.setContext(vin_, view_);
    analyst_.applyQuota(quota_);
    if (analyst_.isOpen() && available_)
        QTimer::singleShot(kShowDelayMs, this, &AIAnalystHost::showIfOpen);
    else
        setShowing(false);
    placeButton();
}

void AIAnalystHost::pageLeft() {
    onScreen_ = false;
    setShowing(false);
}

void AIAnalystHost::showIfOpen() {
    if (onScreen_) setShowing(analyst_.isOpen() && available_);
}

void AIAnalystHost::setShowing(bool showing) {
    const bool changed = showing != showing_;
    showing_ = showing;
    if (showing_ && !panel_ && area_) {
        shadow_ = new PanelShadow(area_);
        panel_ = new AIAnalystPanel(
            context_, [this](QSizeF t) { panelDragged(t); }, [this] { panelDragStart_.reset(); }, area_);
        placePanel();
        shadow_->show();
        panel_->show();
        shadow_->raise();
        panel_->raise();
        if (gate_->live()) popInPanel();
    } else if (!showing_ && panel_) {
        popOutPanel();
        panel_->hide();
        panel_->deleteLater();
        if (shadow_) shadow_->deleteLater();
        // Gone now: a show before the deletion lands builds a new panel.
        panel_ = nullptr;
        shadow_ = nullptr;
    }
    placeButton();
    if (changed && !showing_ && onScreen_ && analyst_.isOpen()) analyst_.setOpen(false);
}

void AIAnalystHost::toggleAssistant() {
    if (vin_) analyst_.setContextVIN(vin_);
    analyst_.setOpen(!analyst_.isOpen());
}

FabLayer AIAnalystHost::layer() const {
    FabLayer layer;
    if (!area_) return layer;
    layer.size = area_->size();
    layer.button = QSizeF(button_->sizeHint());
    layer.bottomBarInset = design::bottomBarInset(area_);
    const design::StatusStrip strip = design::statusStrip(area_);
    const bool trailing = strip.edges.testFlag(Qt::RightEdge);
    const bool leading = strip.edges.testFlag(Qt::LeftEdge);
    if (trailing || leading) {
        const int top = area_->window() ? area_->mapTo(area_->window(), QPoint(0, 0)).y() : 0;
        layer.barZone = fabBarZone(layer.size, strip.width, trailing, top);
    }
    return layer;
}

QPointF AIAnalystHost::wantedCentre(const FabLayer& layer) const {
    if (dragging_) return *dragging_;
    if (auto saved = fabSavedCentre(layer, saved_)) return *saved;
    return fabDefaultCentre(layer);
}

QPointF AIAnalystHost::buttonCentre() const {
    const FabLayer l = layer();
    return fabClamp(l, wantedCentre(l));
}

void AIAnalystHost::placeButton() {
    if (!area_) return;
    const bool wasShown = !button_->isHidden();
    if (offered()) {
        button_->ensurePolished();  // measured as it will be shown
        const QPointF centre = buttonCentre();
        const FabLayer l = layer();
        button_->setGeometry(qRound(centre.x() - l.button.width() / 2), qRound(centre.y() - l.button.height() / 2),
                             qRound(l.button.width()), qRound(l.button.height()));
        buttonShadow_->setGeometry(button_->geometry().marginsAdded(AIAskShadow::room()));
    }
    // A sheet over the window takes every click: the pill steps aside rather
    // than stand over its dimmed page, and the pages keep their room for it.
    const bool shown = offered() && !design::SheetPresence::over(area_->window());
    if (!shown) {
        if (wasShown && gate_->live() && button_->isVisible())
            new PopGhost(area_, buttonShadow_->geometry(), pictureOf(button_, buttonShadow_),
                         QRectF(button_->geometry()).center() - QPointF(buttonShadow_->pos()));
        button_->hide();
        buttonShadow_->hide();
        announceCover();
        return;
    }
    button_->show();
    buttonShadow_->show();
    buttonShadow_->raise();
    button_->raise();
    if (!wasShown && gate_->live()) PopEffect::popIn(button_, QRectF(button_->rect()).center());
    announceCover();
}

void AIAnalystHost::announceCover() {
    // Mid-drag the pages stay as they are: they follow where the pill is dropped.
    if (!area_ || dragging_) return;
    const QRect capsule = offered() ? button_->geometry() : QRect();
    design::setFloatingControl(area_, capsule);
}

void AIAnalystHost::placePanel() {
    if (!panel_ || !area_) return;
    const QRect place =
        panelRect(area_->size(), analyst_.offset(), QSize(AIAnalystPanel::kWidth, AIAnalystPanel::kHeight));
    panel_->setFixedSize(place.size());
    panel_->move(place.topLeft());
    if (shadow_) shadow_->setGeometry(place.marginsAdded(PanelShadow::room()));
}

void AIAnalystHost::buttonDragged(QSizeF translation) {
    const FabLayer l = layer();
    if (!dragOrigin_) dragOrigin_ = wantedCentre(l);
    dragging_ = fabClamp(l, *dragOrigin_ + QPointF(translation.width(), translation.height()));
    placeButton();
}

void AIAnalystHost::buttonDragEnded() {
    const FabLayer l = layer();
    if (dragging_) {
        if (auto fraction = fabFractionOf(l, *dragging_); fraction && onMove_) onMove_(fraction->x(), fraction->y());
    }
    dragging_.reset();
    dragOrigin_.reset();
    placeButton();
}

void AIAnalystHost::panelDragged(QSizeF translation) {
    if (!panelDragStart_) panelDragStart_ = analyst_.offset();
    analyst_.setOffset(*panelDragStart_ + translation);
}

bool AIAnalystHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_) {
        switch (event->type()) {
            case QEvent::Resize:
                placeButton();
                placePanel();
                break;
            case QEvent::Show:
                pageAppeared();
                break;
            case QEvent::Hide:
                pageLeft();
                break;
            case QEvent::ChildAdded:
                // A page made later stacks over the host's widgets: lift them again.
                QTimer::singleShot(0, this, [this] {
                    if (button_->isVisible()) {
                        buttonShadow_->raise();
                        button_->raise();
                    }
                    if (shadow_) shadow_->raise();
                    if (panel_) panel_->raise();
                });
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qv::app::pages::assistant
