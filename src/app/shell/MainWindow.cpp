#include "app/shell/MainWindow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/design/Colors.h"
#include "app/design/Environment.h"
#include "app/design/Icons.h"
#include "app/design/Motion.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/page/PageContext.h"
#include "app/shell/AssistantHosting.h"
#include "app/shell/PageList.h"
#include "app/shell/PageStack.h"
#include "app/shell/RootContent.h"
#include "app/shell/RootParts.h"
#include "app/shell/TopBar.h"

namespace qv::app::shell {

namespace {
constexpr int kSidebarMin = 180;
constexpr int kSidebarIdeal = 220;
constexpr int kSidebarMax = 280;
constexpr int kToggleSide = 28;
constexpr qreal kToggleSymbol = 17;
constexpr int kToggleInset = 10;

design::Color toggleInk() { return design::subtitleInk(); }

// A hairline between the sidebar and the detail column.
class Divider : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) {
        setFixedWidth(1);
        setAttribute(Qt::WA_OpaquePaintEvent);
        design::repaintOnAppearanceChange(this);
    }

protected:
    // The faint line over the window's opaque surface, blended here: an opaque
    // fill is a plain copy, where a translucent one is blended row by row (and
    // Qt hands a tall blend out to its worker threads, for one pixel a row).
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QColor ink = design::titleInk();
        ink.setAlphaF(1);
        painter.fillRect(rect(), design::motion::mix(ink, QColor(rootSurfaceColor()), kDividerInk));
    }

private:
    static constexpr double kDividerInk = 0.08;
};
}  // namespace

SidebarToggle::SidebarToggle(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("qv.sidebarToggle"));
    setFixedSize(kToggleSide, kToggleSide);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    design::repaintOnAppearanceChange(this);
    setSidebarShown(true);
}

void SidebarToggle::setSidebarShown(bool shown) {
    const QString text = shown ? QStringLiteral("Hide sidebar") : QStringLiteral("Show sidebar");
    setToolTip(text);
    setAccessibleName(text);
}

void SidebarToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown()) {
        QColor well = design::titleInk();
        well.setAlphaF(isDown() ? 0.12 : 0.07);
        painter.setPen(Qt::NoPen);
        painter.setBrush(well);
        painter.drawRoundedRect(QRectF(rect()), 7, 7);
    }
    const QRectF box((width() - kToggleSymbol) / 2, (height() - kToggleSymbol) / 2, kToggleSymbol, kToggleSymbol);
    design::Icons::paint(painter, box, QStringLiteral("sidebar.left"), toggleInk());
}

MainWindow::MainWindow(PageContext& pages, Router& router, std::set<Dest>& visited, bool& sidebarShown, QWidget* parent)
    : MainWindow(pages, router, visited, sidebarShown, pageRegistry(), parent) {}

MainWindow::MainWindow(PageContext& pages, Router& router, std::set<Dest>& visited, bool& sidebarShown,
                       const PageRegistry& registry, QWidget* parent)
    : RootSurface(parent), sidebarShown_(sidebarShown) {
    AppModel& model = pages.model;
    setObjectName(QStringLiteral("qv.mainWindow"));
    design::setChromeShowsCars(this, true);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    split_ = new QSplitter(Qt::Horizontal, this);
    split_->setChildrenCollapsible(false);
    split_->setHandleWidth(1);
    outer->addWidget(split_);

    sidebar_ = makeSidebar(model, router, split_);
    sidebar_->setMinimumWidth(kSidebarMin);
    sidebar_->setMaximumWidth(kSidebarMax);
    split_->addWidget(sidebar_);

    auto* detail = new QWidget(split_);
    detail->setObjectName(QStringLiteral("qv.detail"));
    auto* detailRow = new QHBoxLayout(detail);
    detailRow->setContentsMargins(0, 0, 0, 0);
    detailRow->setSpacing(0);
    detailRow->addWidget(new Divider(detail));
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    detailRow->addLayout(column, 1);

    column->addWidget(makeDemoBanner(model, detail));
    column->addWidget(makeImpersonationBanner(model, detail));

    auto* topArea = new RootSurface(detail);
    topArea->setObjectName(QStringLiteral("qv.topBarArea"));
    auto* topColumn = new QVBoxLayout(topArea);
    topColumn->setContentsMargins(0, 0, 0, 0);
    topColumn->setSpacing(0);
    auto* topRow = new QHBoxLayout;
    topRow->setContentsMargins(kToggleInset, 0, 0, 0);
    topRow->setSpacing(0);
    toggle_ = new SidebarToggle(topArea);
    topBar_ = makeTopBar(model, router, topArea);
    // The toggle keeps the bar's own top and bottom padding, so that it sits
    // on the centre line of the bar's chips rather than of the whole bar.
    auto* toggleColumn = new QVBoxLayout;
    const QMargins barPadding = topBar_->layout() ? topBar_->layout()->contentsMargins() : QMargins();
    toggleColumn->setContentsMargins(0, barPadding.top(), 0, barPadding.bottom());
    toggleColumn->addWidget(toggle_, 0, Qt::AlignVCenter);
    topRow->addLayout(toggleColumn);
    topRow->addWidget(topBar_, 1);
    topColumn->addLayout(topRow);
    statusStrip_ = makeStatusStrip(model, topArea);
    topColumn->addWidget(statusStrip_);
    topColumn->addWidget(makeTeslaSetupBanner(model, topArea));
    column->addWidget(topArea);

    pages_ = new PageStack(pages, router, visited, registry, detail);
    if (auto* bar = qobject_cast<TopBar*>(topBar_)) {
        bar->setPageRefreshSource(
            [stack = QPointer<PageStack>(pages_)] { return stack ? stack->currentRefresh() : nullptr; });
        connect(pages_, &PageStack::pageRefreshChanged, bar, &TopBar::followPageRefresh);
    }
    column->addWidget(pages_, 1);
    hostAssistant(pages, router, pages_);
    split_->addWidget(detail);
    split_->setStretchFactor(0, 0);
    split_->setStretchFactor(1, 1);
    split_->setSizes({std::clamp(sidebar_->sizeHint().width(), kSidebarMin, kSidebarMax), 1000});

    connect(toggle_, &QAbstractButton::clicked, this, [this] { toggleSidebar(); });
    applySidebar();
}

void MainWindow::toggleSidebar() {
    sidebarShown_ = !sidebarShown_;
    applySidebar();
}

void MainWindow::applySidebar() {
    sidebar_->setVisible(sidebarShown_);
    toggle_->setSidebarShown(sidebarShown_);
}

}  // namespace qv::app::shell
