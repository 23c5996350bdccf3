#include "app/intro/IntroView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/design/Environment.h"
#include "app/design/TextStyles.h"
#include "app/design/intro/IntroColors.h"
#include "app/design/intro/IntroType.h"
#include "app/intro/IntroAlerts.h"
#include "app/intro/IntroBattery.h"
#include "app/intro/IntroButton.h"
#include "app/intro/IntroComfort.h"
#include "app/intro/IntroDots.h"
#include "app/intro/IntroHealth.h"
#include "app/intro/IntroHero.h"
#include "app/intro/IntroMotion.h"
#include "app/intro/IntroPager.h"
#include "app/intro/IntroPermissions.h"
#include "app/intro/IntroPlanPicker.h"
#include "app/intro/IntroReady.h"
#include "app/intro/IntroScaffold.h"
#include "app/intro/IntroTexts.h"
#include "app/intro/IntroThemes.h"
#include "app/model/AppModel.h"
#include "app/model/ViewPreferences.h"
#include "app/services/introsound/IntroSoundtrack.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app::pages {

namespace {
constexpr int kTopBarHeight = 44;
constexpr int kTopGap = 9;
constexpr int kTopLead = 22;
constexpr int kTopTrail = 8;
constexpr int kViewLogo = 19;
constexpr int kBottomGap = 14;
constexpr int kBottomSide = 22;
constexpr int kBottomTop = 4;
constexpr int kBottomBelow = 18;
constexpr int kButtonsGap = 10;
constexpr int kButtonsMost = 366;
constexpr int kSkipFadeMs = 200;
constexpr int kDemoFadeMs = 350;

using design::intro::Text;
}  // namespace

IntroView::IntroView(AppModel& model, std::function<void(bool)> onFinish, QWidget* parent,
                     std::function<IntroPermissionSources()> permissionSources)
    : QWidget(parent), model_(model), onFinish_(std::move(onFinish)), sound_(prefs::get(prefs::introSound)) {
    setObjectName(QStringLiteral("qv.intro"));
    setFocusPolicy(Qt::StrongFocus);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(makeTopBar());
    pager_ = new IntroPager(this);
    pager_->setGentle([] { return introGentle(); });
    stack->addWidget(pager_, 1);
    stack->addWidget(makeBottomBar());
    makePages(permissionSources);

    connect(pager_, &IntroPager::indexChanged, this, [this] { followIndex(!introCalmBars()); });
    connect(&model_, &AppModel::authedChanged, this, [this] { followAuthed(); });
    connect(&design::Environment::instance(), &design::Environment::sceneActiveChanged, this,
            [this] { syncSoundtrack(); });
    design::repaintOnAppearanceChange(this);

    skipFade_.setDuration(kSkipFadeMs);
    skipFade_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&skipFade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { skip_->setOpacity(value.toDouble()); });
    demoFade_.setDuration(kDemoFadeMs);
    demoFade_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&demoFade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { demo_->setOpacity(value.toDouble()); });

    const auto key = [this](QKeySequence sequence, std::function<void()> action) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(action));
    };
    key(QKeySequence(Qt::Key_Left), [this] { goTo(pager_->index() - 1); });
    key(QKeySequence(Qt::Key_Right), [this] { goTo(pager_->index() + 1); });
    key(QKeySequence(Qt::Key_Return), [this] { continueOn(); });
    key(QKeySequence(Qt::Key_Enter), [this] { continueOn(); });
    key(QKeySequence(Qt::Key_Escape), [this] { skip(); });

    followIndex(false);
}

IntroView::~IntroView() { sound::IntroSoundtrack::instance().stop(); }

QWidget* IntroView::makeTopBar() {
    auto* bar = new QWidget(this);
    bar->setFixedHeight(kTopBarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(kTopLead, 0, kTopTrail, 0);
    row->setSpacing(kTopGap);
    auto* logo = new design::LogoMark(bar);
    logo->setInk([] { return design::intro::ink(); });
    logo->setFixedSize(kViewLogo, kViewLogo);
    row->addWidget(logo);
    row->addWidget(new design::StyledLabel(
        QStringLiteral("Quorvel"), [] { return design::intro::style(Text::wordmark); },
        [] { return design::intro::ink(); }, bar));
    row->addStretch(1);
    soundToggle_ = new IntroButton(IntroButton::Kind::symbol, QString(), bar);
    soundToggle_->setObjectName(QStringLiteral("intro-sound"));
    connect(soundToggle_, &QAbstractButton::clicked, this, [this] { toggleSound(); });
    row->addWidget(soundToggle_);
    skip_ = new IntroButton(IntroButton::Kind::plain, QStringLiteral("Skip"), bar);
    skip_->setObjectName(QStringLiteral("intro-skip"));
    connect(skip_, &QAbstractButton::clicked, this, [this] { skip(); });
    row->addWidget(skip_);
    return bar;
}

QWidget* IntroView::makeBottomBar() {
    auto* bar = new QWidget(this);
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(kBottomSide, kBottomTop, kBottomSide, kBottomBelow);
    column->setSpacing(kBottomGap);
    dots_ = new IntroDots(bar);
    connect(dots_, &IntroDots::pageRequested, this, [this](int page) { goTo(page); });
    column->addWidget(dots_, 0, Qt::AlignHCenter);

    auto* buttons = new QWidget(bar);
    buttons->setMaximumWidth(kButtonsMost);
    auto* stack = new QVBoxLayout(buttons);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(kButtonsGap);
    auto* row = new QHBoxLayout;
    row->setSpacing(kButtonsGap);
    previous_ = new IntroButton(IntroButton::Kind::outlined, QStringLiteral("Previous page"), buttons);
    previous_->setSymbol(QStringLiteral("chevron.left"));
    previous_->setObjectName(QStringLiteral("intro-previous"));
    connect(previous_, &QAbstractButton::clicked, this, [this] { goTo(pager_->index() - 1); });
    row->addWidget(previous_);
    continue_ = new IntroButton(IntroButton::Kind::filled, QStringLiteral("Continue"), buttons);
    continue_->setObjectName(QStringLiteral("intro-continue"));
    continue_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(continue_, &QAbstractButton::clicked, this, [this] { continueOn(); });
    row->addWidget(continue_, 1);
    // The demo stands above Continue, so that Continue keeps one place at the
    // window's foot on every page with no empty room kept under it, and a
    // visitor clicking Continue through the pages never lands on the demo.
    // Pushed down by a stretch, the row keeps its place while the bar is
    // still as tall as it was with the demo.
    stack->addStretch(1);
    demo_ = new IntroButton(IntroButton::Kind::outlined, QStringLiteral("Try the live demo"), buttons);
    demo_->setObjectName(QStringLiteral("intro-demo"));
    demo_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(demo_, &QAbstractButton::clicked, this, [this] { finish(true); });
    stack->addWidget(demo_);
    stack->addLayout(row);
    // As wide as the bar allows, up to its most, centred.
    buttons->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(buttons, 100);
    centre->addStretch(1);
    column->addLayout(centre);
    return bar;
}

void IntroView::makePages(const std::function<IntroPermissionSources()>& permissionSources) {
    const bool authed = model_.authed();
    auto scaffold = [&](int page, IntroPiece* illustration, QWidget* extra = nullptr) {
        auto* piece = new IntroScaffold(page, illustration, extra, authed);
        scaffolds_.push_back(piece);
        return piece;
    };
    comfort_ = new IntroComfort(
        {[this] { return sound_; }, [this](bool on) { setSound(on); }},
        {[] { return prefs::get(prefs::introGentleMotion); }, [this](bool on) { setGentleMotion(on); }});
    pager_->setPages({
        scaffold(0, new IntroHero),
        new IntroThemes(model_, introPageTitle(1)),
        scaffold(2, new IntroBattery),
        scaffold(3, new IntroHealth),
        scaffold(4, new IntroAlerts, new IntroPlanPicker(IntroPlanPicker::choiceFor(model_))),
        comfort_,
        new IntroPermissions(permissionSources ? permissionSources() : platformPermissionSources()),
        scaffold(7, new IntroReady),
    });
}

void IntroView::goTo(int page) { pager_->goTo(page); }

void IntroView::continueOn() {
    if (pager_->index() >= kIntroLastPage)
        finish(false);
    else
        goTo(pager_->index() + 1);
}

void IntroView::skip() { finish(false); }

void IntroView::finish(bool demo) {
    if (onFinish_) onFinish_(demo);
}

void IntroView::toggleSound() { setSound(!sound_); }

void IntroView::setSound(bool on) {
    sound_ = on;
    ViewPreferences::setIntroSound(on);
    soundToggle_->setSymbol(on ? QStringLiteral("speaker.wave.2.fill") : QStringLiteral("speaker.slash.fill"));
    soundToggle_->setAccessibleName(on ? QStringLiteral("Mute intro sound") : QStringLiteral("Play intro sound"));
    if (comfort_) comfort_->refresh();
    syncSoundtrack();
}

void IntroView::setGentleMotion(bool on) { ViewPreferences::setIntroGentleMotion(on); }

void IntroView::followIndex(bool animated) {
    const int index = pager_->index();
    const bool last = index == kIntroLastPage;
    dots_->setIndex(index, animated);
    previous_->setOpacity(index == 0 ? 0 : 1);
    previous_->setEnabled(index != 0);
    skip_->setEnabled(!last);
    const double skipTarget = last ? 0 : 1;
    skipFade_.stop();
    if (animated && skip_->opacity() != skipTarget) {
        skipFade_.setStartValue(skip_->opacity());
        skipFade_.setEndValue(skipTarget);
        skipFade_.start();
    } else {
        skip_->setOpacity(skipTarget);
    }
    followAuthed();
    if (!animated) demo_->setOpacity(introOffersDemo(index, model_.authed()) ? 1 : 0);
}

void IntroView::followAuthed() {
    const int index = pager_->index();
    const bool authed = model_.authed();
    continue_->setText(introContinueLabel(index, authed));
    continue_->setAccessibleName(continue_->text());
    for (auto* piece : scaffolds_) piece->setAuthed(authed);
    const bool offered = introOffersDemo(index, authed);
    demo_->setEnabled(offered);
    // Where it is not offered it takes no room: the pages have it.
    demo_->setVisible(offered);
    const double target = offered ? 1 : 0;
    if (demo_->opacity() == target) return;
    demoFade_.stop();
    if (introCalmBars() || !isVisible()) {
        demo_->setOpacity(target);
        return;
    }
    demoFade_.setStartValue(demo_->opacity());
    demoFade_.setEndValue(target);
    demoFade_.start();
}

void IntroView::syncSoundtrack() {
    if (shown_ && sound_ && design::Environment::sceneActive())
        sound::IntroSoundtrack::instance().start();
    else
        sound::IntroSoundtrack::instance().stop();
}

void IntroView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    shown_ = true;
    setSound(sound_);
    setFocus(Qt::OtherFocusReason);
}

void IntroView::hideEvent(QHideEvent* event) {
    shown_ = false;
    sound::IntroSoundtrack::instance().stop();
    QWidget::hideEvent(event);
}

void IntroView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(design::intro::paper()));
}

}  // namespace qv::app::pages
