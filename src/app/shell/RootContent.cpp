#include "app/shell/RootContent.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QVBoxLayout>

#include "app/design/Appearance.h"
#include "app/design/Colors.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/SheetLayer.h"
#include "app/model/AppModel.h"
#include "app/services/share/SharedDrop.h"
#include "app/shared/DestinationShareView.h"
#include "app/shell/RootParts.h"
#include "app/shell/RootView.h"
#include "app/shell/Router.h"
#include "app/shell/ShellNotices.h"

namespace qv::app::shell {

namespace {
constexpr qreal kSpaceBodySize = design::type::kHeadline;
constexpr qreal kPanelRadius = 14;
constexpr int kPanelInset = 6;  // keeps the view's square fill inside the rounded card

// The send panel's card on the window's sheet.
class SendPanelCard : public QWidget {
public:
    explicit SendPanelCard(QWidget* view) {
        setObjectName(QStringLiteral("qv.sendPanel"));
        setAccessibleName(QStringLiteral("Send to car"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(kPanelInset, kPanelInset, kPanelInset, kPanelInset);
        layout->addWidget(view);
        design::repaintOnAppearanceChange(this);
    }
    QSize sizeHint() const override { return RootContent::kSendPanelSize; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(design::hairline()), 1));
        painter.setBrush(QColor(rootSurfaceColor()));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPanelRadius, kPanelRadius);
    }
};
}  // namespace

design::Color rootSurfaceColor() { return design::pageSurface(); }

RootSurface::RootSurface(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted in an opaque colour: the window's own
    // background is not painted under it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    design::repaintOnAppearanceChange(this);
}

void RootSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(rootSurfaceColor()));
}

RootContent::RootContent(AppModel& model, Router& router, QWidget* parent) : RootSurface(parent), model_(model) {
    setObjectName(QStringLiteral("qv.rootContent"));
    setAcceptDrops(true);
    // The face and the colours come first: the window's widgets are made with
    // them, instead of being made, measured and told of a new face and palette
    // each (and measured again) a moment later.
    followAppearance();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    root_ = new RootView(model, router, this);
    layout->addWidget(root_);

    connect(&ShellNotices::instance(), &ShellNotices::openAlerts, this, [&router] { router.go(Dest::alerts); });
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            [this] { followAppearance(); });
    connect(&design::SystemPrefs::instance(), &design::SystemPrefs::darkSchemeChanged, this,
            [this] { followAppearance(); });
}

void RootContent::followAppearance() {
    // The brand face is the body text only in "space"; elsewhere the system font.
    if (design::currentAppearance() == design::Appearance::Space)
        setFont(design::themedFont(design::FontDesign::Default, kSpaceBodySize, QFont::Normal));
    else
        setFont(QFont());
    applyAppearanceToApplication();
    update();
}

void RootContent::applyAppearanceToApplication() {
    QPalette colors = QApplication::palette();
    const QColor surface = rootSurfaceColor();
    const QColor ink = design::titleInk();
    const QColor card = design::cardFill();
    const QColor muted = design::mutedInk();
    const QColor accent = design::accent();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        colors.setColor(group, QPalette::Window, surface);
        colors.setColor(group, QPalette::WindowText, ink);
        colors.setColor(group, QPalette::Base, card);
        colors.setColor(group, QPalette::AlternateBase, surface);
        colors.setColor(group, QPalette::Text, ink);
        colors.setColor(group, QPalette::Button, card);
        colors.setColor(group, QPalette::ButtonText, ink);
        colors.setColor(group, QPalette::PlaceholderText, muted);
        colors.setColor(group, QPalette::Highlight, accent);
        colors.setColor(group, QPalette::HighlightedText, design::pureWhite());
        colors.setColor(group, QPalette::ToolTipBase, card);
        colors.setColor(group, QPalette::ToolTipText, ink);
    }
    colors.setColor(QPalette::Disabled, QPalette::Window, surface);
    colors.setColor(QPalette::Disabled, QPalette::WindowText, muted);
    colors.setColor(QPalette::Disabled, QPalette::Text, muted);
    colors.setColor(QPalette::Disabled, QPalette::ButtonText, muted);
    QApplication::setPalette(colors);
}

void RootContent::openSendPanel(const SharedDestination& place) {
    if (sheet_) closeSendPanel();
    sharedDestination_ = place;
    auto* view = new DestinationShareView(place, false, [content = QPointer<RootContent>(this)] {
        if (content) content->closeSendPanel();
    });
    auto* sheet = new design::SheetLayer(this, new SendPanelCard(view));
    // Escape or a click beside it lets the place go, but never while it is being sent.
    connect(sheet, &design::SheetLayer::dismissRequested, this, [this, view] {
        if (!view->sending()) closeSendPanel();
    });
    connect(sheet, &design::SheetLayer::closed, this, [this, sheet] {
        if (sheet_ == sheet) {
            sheet_ = nullptr;
            sharedDestination_.reset();
        }
    });
    sheet_ = sheet;
    sheet->present();
}

QWidget* RootContent::sendPanel() const { return sheet_ ? sheet_->panel() : nullptr; }

void RootContent::closeSendPanel() {
    sharedDestination_.reset();
    if (design::SheetLayer* sheet = sheet_) {
        sheet_ = nullptr;
        sheet->close();
    }
}

bool RootContent::sendPanelSending() const {
    const QWidget* panel = sendPanel();
    const auto* view = panel ? panel->findChild<DestinationShareView*>() : nullptr;
    return view && view->sending();
}

void RootContent::dragEnterEvent(QDragEnterEvent* event) {
    // A drag inside the window (a tile being moved) is not a place handed over.
    if (event->source()) return;
    if (event->mimeData() && share::offersPlace(*event->mimeData()) && !sendPanelSending())
        event->acceptProposedAction();
}

void RootContent::dropEvent(QDropEvent* event) {
    if (!event->mimeData() || sendPanelSending()) return;
    const auto place = share::readDrop(*event->mimeData(), "drop");
    event->acceptProposedAction();
    openSendPanel(place.value_or(SharedDestination{}));
}

}  // namespace qv::app::shell
