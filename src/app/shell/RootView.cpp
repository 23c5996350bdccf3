#include "app/shell/RootView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "app/design/Appearance.h"
#include "app/design/Environment.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/Sheet.h"
#include "app/model/AppModel.h"
#include "app/model/DrivingProbe.h"
#include "app/model/ErrorText.h"
#include "app/model/ViewPreferences.h"
#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"
#include "app/services/SessionService.h"
#include "app/shared/CarRemovalResultSheet.h"
#include "app/shell/Dest.h"
#include "app/shell/MainWindow.h"
#include "app/shell/NoticeToasts.h"
#include "app/shell/PageList.h"
#include "app/shell/PageStack.h"
#include "app/shell/RootParts.h"
#include "app/shell/Router.h"
#include "app/shell/ShellNotices.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"

namespace qv::app::shell {

namespace {

constexpr int kPaletteTop = 90;
constexpr qreal kDimOpacity = 0.32;

// Dims the window behind the search palette; a click on it closes the palette.
class SearchLayer : public QWidget {
public:
    SearchLayer(QWidget* palette, std::function<void()> close, QWidget* parent)
        : QWidget(parent), palette_(palette), close_(std::move(close)) {
        setObjectName(QStringLiteral("qv.searchLayer"));
        palette->setParent(this);
    }
    void place() {
        setGeometry(parentWidget()->rect());
        QSize size = palette_->sizeHint().expandedTo(palette_->minimumSize());
        size = size.boundedTo(this->size() - QSize(40, kPaletteTop + 20));
        palette_->setGeometry((width() - size.width()) / 2, std::min(kPaletteTop, height() / 6), size.width(),
                              size.height());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), design::pureBlack(int(255 * kDimOpacity)));
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (!palette_->geometry().contains(event->pos()) && close_) close_();
    }

private:
    QWidget* palette_;
    std::function<void()> close_;
};

constexpr const char* kDemoFailedTitle = "The demo couldn\u2019t start";
constexpr const char* kDeletedTitle = "Account deleted";
constexpr const char* kDeletedMessage =
    "Your Quorvel account and associated data have been permanently deleted. You have been signed out of every "
    "device. Your Tesla account is unaffected.";

}  // namespace

RootView::RootView(AppModel& model, Router& router, QWidget* parent)
    : RootView(model, router, pageRegistry(), parent) {}

RootView::RootView(AppModel& model, Router& router, const PageRegistry& pages, QWidget* parent)
    : QWidget(parent),
      model_(model),
      router_(router),
      pages_(pages),
      commands_(model),
      context_{model,
               router.requests(),
               commands_,
               [this](bool startDemo) { finishIntro(startDemo); },
               &router,
               &pages,
               [] { emit ShellNotices::instance().showIntro(); }},
      showIntro_(!prefs::get(prefs::hasSeenIntro)) {
    setObjectName(QStringLiteral("qv.root"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    notices_ = new NoticeToasts(model, this);
    connect(this, &RootView::gateChanged, notices_, &NoticeToasts::windowChanged);
    periodic_ = new QTimer(this);
    periodic_->setInterval(kPeriodicRefreshMs);
    connect(periodic_, &QTimer::timeout, this, [this] { periodicRefresh(); });

    connect(&router, &Router::fullWindowRequested, this, [this](const QString& pageId) { openFullWindow(pageId); });
    connect(&model, &AppModel::authedChanged, this, [this] { rebuild(); });
    connect(&ShellNotices::instance(), &ShellNotices::showIntro, this, [this] {
        showIntro_ = true;
        rebuild();
    });
    connect(&router, &Router::showSearchChanged, this, [this] { followSearch(); });
    connect(&router, &Router::destChanged, this, [this] { followTitle(); });
    connect(&router, &Router::pushedChanged, this, [this] { followTitle(); });
    connect(&model, &AppModel::summaryChanged, this, [this] { followFlashScope(); });
    connect(&model, &AppModel::selectedCarChanged, this, [this] { followFlashScope(); });
    connect(&model, &AppModel::accountDeletionCompletedChanged, this, [this] { followAccountDeleted(); });
    connect(&model, &AppModel::carRemovalResultChanged, this, [this] { followCarRemoval(); });
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            [this] { writeNotificationAppearance(); });
    connect(&design::SystemPrefs::instance(), &design::SystemPrefs::darkSchemeChanged, this,
            [this] { writeNotificationAppearance(); });

    followFlashScope();
    rebuild();
    writeNotificationAppearance();
    followAccountDeleted();
    probe_ = model.runDrivingProbe(false);
}

// The full-window page goes first, while the view that follows its going is whole.
RootView::~RootView() { delete fullWindow_; }

MainWindow* RootView::mainWindow() const { return qobject_cast<MainWindow*>(content_); }

QWidget* RootView::searchLayer() const { return searchLayer_; }

QWidget* RootView::visiblePage() const {
    auto* main = mainWindow();
    return main ? main->pageStack()->currentPage() : nullptr;
}

bool RootView::refreshVisiblePage() {
    auto* main = mainWindow();
    return main && main->pageStack()->refreshCurrent();
}

void RootView::toggleSidebar() {
    if (auto* main = mainWindow()) main->toggleSidebar();
}

RootView::Gate RootView::decide() const {
    if (showIntro_) return Gate::intro;
    return model_.authed() ? Gate::main : Gate::signIn;
}

void RootView::rebuild() {
    const Gate next = decide();
    if (built_ && next == gate_) return;
    const bool sessionEnded = built_ && gate_ == Gate::main && !model_.authed();
    built_ = true;
    gate_ = next;
    if (searchLayer_) {
        delete searchLayer_;
        searchLayer_ = nullptr;
        palette_ = nullptr;
    }
    delete fullWindow_;  // signing out closes the driving view
    delete content_;
    content_ = nullptr;
    // The next session starts on the dashboard, not on this one's last page.
    if (sessionEnded) router_.startOver();
    switch (next) {
        case Gate::intro:
            content_ = makeGatePage(pageid::intro);
            break;
        case Gate::signIn:
            content_ = makeGatePage(pageid::signIn);
            break;
        case Gate::main:
            content_ = new MainWindow(context_, router_, visited_, sidebarShown_, pages_, this);
            break;
    }
    layout_->addWidget(content_);
    // The loop lives as long as the main window; its first round comes a
    // full period after the window appears.
    if (next == Gate::main)
        periodic_->start();
    else
        periodic_->stop();
    if (next == Gate::main) followSearch();
    followTitle();
    emit gateChanged();
}

QString RootView::windowTitleFor(Gate gate, Dest page) { return windowTitleFor(gate, destTitle(page)); }

QString RootView::windowTitleFor(Gate gate, const QString& pageTitle) {
    const QString product = QStringLiteral("Quorvel");
    const QString separator = QString::fromUtf8(" \u2014 ");
    switch (gate) {
        case Gate::intro:
            return product;
        case Gate::signIn:
            return QStringLiteral("Sign in") + separator + product;
        case Gate::main:
            return pageTitle + separator + product;
    }
    return product;
}

void RootView::followTitle() {
    // A page pushed over the one in the sidebar is what shows: its title.
    QString shown = destTitle(router_.dest());
    const auto& pushed = router_.pushed(router_.dest());
    if (const PageEntry* entry = pushed.empty() ? nullptr : pages_.find(pushed.back()))
        if (!entry->title.isEmpty()) shown = entry->title;
    // A page over the whole window covers them all.
    if (fullWindow_ && !fullWindow_->windowTitle().isEmpty()) shown = fullWindow_->windowTitle();
    window()->setWindowTitle(windowTitleFor(gate_, shown));
}

QWidget* RootView::makeGatePage(const QString& id) {
    const PageEntry* entry = pages_.find(id);
    return entry && entry->make ? entry->make(context_, this) : new QWidget(this);
}

void RootView::finishIntro(bool startDemo) {
    ViewPreferences::markIntroSeen();
    showIntro_ = false;
    rebuild();
    if (startDemo && !model_.authed()) this->startDemo();
}

void RootView::startDemo() {
    std::optional<std::string> base;
    // The server this run talks to: a --server override first, though it is never stored.
    if (const auto address = Store::server(); address && SessionService::isUsableAddress(address->text()))
        base = address->text();
    if (!base && hostedServer_ && SessionService::isUsableAddress(*hostedServer_)) base = hostedServer_;
    const bool started = base && session_.startDemo(
                                     *base,
                                     [this](std::optional<User> user) {
                                         model_.setUser(std::move(user));
                                         // Signed in now, not when the sign-in check answers: a slow
                                         // or failing check must not hold the member at the gate.
                                         model_.setAuthed(true);
                                         model_.bootstrap();
                                     },
                                     [this](std::exception_ptr error) { showDemoError(describeError(error)); });
    if (!started) showDemoError({SessionService::noServerText(), {}});
}

void RootView::showDemoError(const ErrorText& error) {
    demoError_ = QString::fromStdString(error.sentence);
    const QString title = QString::fromUtf8(kDemoFailedTitle);
    const QString message = demoError_->isEmpty() ? QStringLiteral("Please try again.") : *demoError_;
    const QString detail = QString::fromStdString(error.detail);
    if (demoAlert_ && demoAlert_->isOpen()) {
        demoAlert_->setTexts(title, message, detail);
        return;
    }
    demoAlert_ = design::AlertSheet::open(
        this, {title, message, detail, {{QStringLiteral("OK"), design::AlertButton::Role::confirm}}},
        QStringLiteral("qv.demoErrorAlert"));
    connect(demoAlert_, &design::AlertSheet::finished, this, [this] { demoError_.reset(); });
}

void RootView::followAccountDeleted() {
    if (!model_.accountDeletionCompleted()) {
        if (deletedAlert_) deletedAlert_->dismissSilently();
        return;
    }
    if (deletedAlert_ && deletedAlert_->isOpen()) return;
    deletedAlert_ = design::AlertSheet::open(this,
                                             {QString::fromUtf8(kDeletedTitle),
                                              QString::fromUtf8(kDeletedMessage),
                                              {},
                                              {{QStringLiteral("Done"), design::AlertButton::Role::confirm}}},
                                             QStringLiteral("qv.accountDeletedAlert"));
    connect(deletedAlert_, &design::AlertSheet::finished, this, [this] { model_.setAccountDeletionCompleted(false); });
}

void RootView::followCarRemoval() {
    const auto& result = model_.carRemovalResult();
    if (!result) return;
    // A later removal's answer takes the place of the one still shown.
    if (removalSheet_) removalSheet_->closeSheet();
    const int shown = ++removalShown_;
    QPointer<RootView> self(this);
    removalSheet_ = showCarRemovalResult(this, *result, [self, shown, model = &model_] {
        if (self && self->removalShown_ == shown) model->setCarRemovalResult(std::nullopt);
        model->reloadSummary();
    });
}

void RootView::followFlashScope() {
    const auto car = model_.selectedCar();
    design::setFlashScope(this, car ? QString::fromStdString(car->vin) : QString());
}

void RootView::writeNotificationAppearance() {
    if (design::AppearancePreference::instance().value() != design::Appearance::Auto) return;
    ViewPreferences::mirrorNotificationScheme(design::currentScheme() == design::Scheme::Dark);
}

void RootView::periodicRefresh() {
    model_.refresh(0, [self = QPointer<RootView>(this)] {
        if (self && self->gate_ == Gate::main && self->missedAlertCheck_) self->missedAlertCheck_();
    });
}

void RootView::followSearch() {
    const bool show = gate_ == Gate::main && router_.showSearch();
    if (!show) {
        if (searchLayer_) searchLayer_->hide();
        return;
    }
    if (!searchLayer_) {
        palette_ = makeSearchPalette(model_, router_, this);
        searchLayer_ = new SearchLayer(
            palette_, [this] { router_.setShowSearch(false); }, this);
    }
    static_cast<SearchLayer*>(searchLayer_)->place();
    searchLayer_->show();
    searchLayer_->raise();
    focusSearchPalette(palette_);
}

bool RootView::openFullWindow(const QString& pageId) {
    const PageEntry* entry = pages_.find(pageId);
    if (!entry || !entry->fullWindow || !entry->make) return false;
    if (gate_ != Gate::main) return true;
    delete fullWindow_;
    fullWindow_ = entry->make(context_, this);
    // The page asks to go; it lives until then, over everything but toasts.
    QObject::connect(fullWindow_, SIGNAL(closeRequested()), fullWindow_, SLOT(deleteLater()));
    // The title names what fills the window, and the page beneath once it goes.
    fullWindow_->setWindowTitle(entry->title);
    followTitle();
    // Told while it is torn down, when the pointer to it still holds.
    connect(fullWindow_, &QObject::destroyed, this, [this, view = fullWindow_.data()] {
        if (fullWindow_ == view) fullWindow_ = nullptr;
        followTitle();
    });
    fullWindow_->setGeometry(rect());
    fullWindow_->show();
    fullWindow_->raise();
    fullWindow_->setFocus();
    // The window beneath is covered: hidden, its pages' motion and layout rest
    // until the full-window page goes.
    if (QPointer<QWidget> beneath = content_) {
        beneath->hide();
        connect(fullWindow_, &QObject::destroyed, beneath, [this, beneath] {
            if (beneath == content_) beneath->show();
        });
    }
    return true;
}

void RootView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (fullWindow_) fullWindow_->setGeometry(rect());
    if (searchLayer_ && searchLayer_->isVisible()) static_cast<SearchLayer*>(searchLayer_)->place();
}

}  // namespace qv::app::shell
