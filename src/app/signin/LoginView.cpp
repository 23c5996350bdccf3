#include "app/signin/LoginView.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "app/design/Environment.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/OpenLink.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/Reveal.h"
#include "app/design/ScrollAnchor.h"
#include "app/design/SoftShadow.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Segmented.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/signin/CarScene.h"
#include "app/signin/LoginParts.h"
#include "app/signin/LoginStyle.h"
#include "app/signin/ServerSetting.h"
#include "core/BuildConfig.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"

namespace qv::app::pages {

using design::Appearance;
using design::FontDesign;
using design::StyledLabel;
using design::TextStyle;

namespace {

// Page frame (the spacing that tightens in a short window is in LoginLogic).
constexpr int kColumnMaxWidth = 1080;
constexpr int kSideBySideSpacing = 44;
constexpr double kCardShare = 0.44;
constexpr int kWideCardWidth = 410;
constexpr int kNarrowMaxWidth = 440;
constexpr int kWideSceneHeight = 270, kNarrowSceneHeight = 132;
constexpr int kBrandSpacing = 20;
// Card.
constexpr int kHeadingSpacing = 6;
constexpr int kBelowWell = 7;
constexpr int kAboveSubmit = 2;
constexpr double kCardShadowOpacity = 0.04;
constexpr qreal kCardShadowBlur = 24;
constexpr qreal kCardShadowDrop = 12;
// Motion: the mode's fields on a spring; the match hint and the messages ease out.
const design::motion::Curve kModeSpring = design::motion::Curve::spring(0.5, 0.85);
const design::motion::Curve kHintEase = design::motion::Curve::easeOut(0.15);
const design::motion::Curve kMessageEase = design::motion::Curve::easeOut(0.2);

StyledLabel::StyleSource themed(qreal size, QFont::Weight weight) {
    return [size, weight] { return TextStyle{design::themedFont(FontDesign::Default, size, weight)}; };
}

// The form card: card fill, a one-point border inside its edge, radius 26.
class FormCard : public QWidget {
public:
    FormCard() {
        setObjectName("login-card");
        design::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(QColor(style::border()), 1));
        painter.setBrush(QColor(style::cardFill()));
        painter.drawRoundedRect(box, style::kCardRadius - 0.5, style::kCardRadius - 0.5);
    }
};

// The page column: under the card, its soft accent shadow.
class PageColumn : public QWidget {
public:
    void setCard(QWidget* card) { card_ = card; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!card_ || !card_->isVisible()) return;
        QPainter painter(this);
        const design::SoftShadow shadow{design::accent(kCardShadowOpacity), kCardShadowBlur,
                                        QPointF(0, kCardShadowDrop)};
        shadow.paint(painter, QRectF(card_->geometry()), style::kCardRadius);
    }

private:
    QPointer<QWidget> card_;
};

bool calmMotion() { return design::SystemPrefs::instance().reduceMotion() || prefs::get(prefs::introGentleMotion); }

}  // namespace

LoginView::LoginView(AppModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("login-view");
    setFocusPolicy(Qt::ClickFocus);
    design::repaintOnAppearanceChange(this);
    asksForServer_ = !hostedServerURL();

    auto* content = new QWidget;
    outer_ = new QVBoxLayout(content);
    outer_->setContentsMargins(0, 0, 0, 0);
    auto* column = new PageColumn;
    column_ = column;
    column_->setMaximumWidth(kColumnMaxWidth);
    columnLayout_ = new QVBoxLayout(column_);
    topBar_ = buildTopBar();
    columnLayout_->addWidget(topBar_);
    body_ = new QBoxLayout(QBoxLayout::LeftToRight);
    brand_ = buildBrandPanel();
    // The room above the brand panel centres it on the card's resting height.
    brandHolder_ = new QWidget;
    auto* brandColumn = new QVBoxLayout(brandHolder_);
    brandColumn->setContentsMargins(0, 0, 0, 0);
    brandColumn->addWidget(brand_);
    brandColumn->addStretch(1);
    card_ = buildCard();
    column->setCard(card_);
    body_->addWidget(brandHolder_);
    body_->addWidget(card_);
    columnLayout_->addLayout(body_);
    footer_ = buildFooter();
    columnLayout_->addWidget(footer_, 0, Qt::AlignHCenter);

    auto* centring = new QHBoxLayout;
    centring->addStretch(0);
    centring->addWidget(column_, 1);
    centring->addStretch(0);
    outer_->addLayout(centring);
    outer_->addStretch(1);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    scroll_ = new design::QuietScrollArea(content);
    // Its own rules place its rows; a banner above it moves nothing.
    scroll_->anchor()->setFollowsRows(false);
    frame->addWidget(scroll_);
    // Heights that move the resting column: the card's and the brand panel's.
    card_->installEventFilter(this);
    brand_->installEventFilter(this);

    if (asksForServer_) {
        // A server used before is offered again; the member may change it. A
        // session kept for another server than the stored one (the disk refused
        // that sign-in's address) offers the server it belongs to.
        if (const auto elsewhere = Store::sessionOriginElsewhere())
            serverBlock_->edit()->setText(QString::fromStdString(*elsewhere));
        else if (const auto stored = Store::serverURL())
            serverBlock_->edit()->setText(QString::fromStdString(*stored));
    }
    refreshModeTexts();
    showModeParts(false);
    refreshForm();
    applyLayout(width());
}

LoginView::~LoginView() { clearSecrets(); }

// ---- building ------------------------------------------------------------------

QWidget* LoginView::buildTopBar() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(9);
    auto* logo = new design::LogoMark;
    logo->setFixedSize(24, 24);
    logo->setInk(style::accent);
    row->addWidget(logo);
    row->addWidget(new StyledLabel("Quorvel", themed(design::type::kBrand, QFont::DemiBold), style::ink));
    row->addStretch(1);
    auto* theme = new ThemeButton;
    themeButton_ = theme;
    auto nameTheme = [this, theme] {
        theme->setAccessibleName(QStringLiteral("Theme: ") + design::AppearancePreference::instance().text());
    };
    nameTheme();
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, theme, nameTheme);
    connect(theme, &QAbstractButton::clicked, this, [this] {
        model_.applyAppearance(nextAppearance(design::AppearancePreference::instance().text().toStdString()));
    });
    row->addWidget(theme);
    return bar;
}

QWidget* LoginView::buildBrandPanel() {
    auto* panel = new QWidget;
    panel->setObjectName("login-brand");
    brandLayout_ = new QVBoxLayout(panel);
    brandLayout_->setContentsMargins(0, 0, 0, 0);

    auto* headline = new StyledLabel(
        "A little closer\nto your Tesla.",
        [] {
            return TextStyle{design::displayFont(design::type::kHero, QFont::Bold), -1.5};
        },
        style::ink);
    headline->setObjectName("login-headline");
    headline_ = headline;
    auto* tagline = new StyledLabel("Every drive. Every charge. All in one place.",
                                    themed(design::type::kLargeInput, QFont::Normal), style::grey);
    tagline->setWordWrap(true);
    tagline_ = tagline;
    scene_ = new CarScene(true, calmMotion());

    features_ = new QWidget;
    auto* row = new QHBoxLayout(features_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    const std::pair<const char*, const char*> labels[] = {{"road.lanes", "Drive history"},
                                                          {"bolt.fill", "Charging insights"}};
    for (const auto& [symbol, text] : labels) {
        auto* item = new QHBoxLayout;
        item->setSpacing(5);
        item->addWidget(new design::SymbolView(symbol, 12, [] { return QColor(style::grey()); }));
        item->addWidget(new StyledLabel(text, themed(design::type::kCallout, QFont::Medium), style::grey));
        row->addLayout(item);
    }
    row->addStretch(1);

    brandLayout_->addWidget(headline_);
    brandLayout_->addWidget(tagline_);
    brandLayout_->addWidget(scene_);
    brandLayout_->addWidget(features_);
    return panel;
}

QWidget* LoginView::buildCard() {
    auto* card = new FormCard;
    cardLayout_ = new QVBoxLayout(card);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(kHeadingSpacing);
    title_ = new StyledLabel(
        {},
        [] {
            const Appearance appearance = design::currentAppearance();
            const qreal tracking = appearance == Appearance::Space ? 0 : appearance == Appearance::Art ? 0.2 : -0.8;
            return TextStyle{design::displayFont(design::type::kFigureLarge, QFont::Bold), tracking};
        },
        style::ink);
    title_->setObjectName("login-title");
    title_->setWordWrap(true);
    subtitle_ = new StyledLabel({}, themed(design::type::kInput, QFont::Normal), style::grey);
    subtitle_->setObjectName("login-subtitle");
    subtitle_->setWordWrap(true);
    heading->addWidget(title_);
    heading->addWidget(subtitle_);
    cardLayout_->addLayout(heading);

    modePicker_ = new design::Segment(
        {{int(Mode::Login), modeTitle(Mode::Login)}, {int(Mode::Signup), modeTitle(Mode::Signup)}}, true);
    modePicker_->setObjectName("login-mode");
    modePicker_->setAccessibleName("Account");
    modePicker_->setSelection(int(Mode::Login));
    connect(modePicker_, &design::Segment::selectionWritten, this,
            [this](const QVariant& value) { setMode(Mode(value.toInt())); });
    cardLayout_->addWidget(modePicker_);
    cardLayout_->addWidget(buildFieldsColumn());
    cardLayout_->addWidget(buildDemoSection());

    if (!Store::secretsPersistent()) {
        // Without a keyring the session lives in memory only.
        auto* note = new StyledLabel(text::kNotRemembered, themed(design::type::kCallout, QFont::Normal), style::grey);
        note->setObjectName("login-keyring-note");
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignHCenter);
        cardLayout_->addWidget(note);
    }
    return card;
}

QWidget* LoginView::buildFieldsColumn() {
    auto* fields = new QWidget;
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    // Each part brings the room above it, so that one coming or going opens
    // and closes smoothly rather than with a jump of the spacing.
    column->setSpacing(0);
    using design::Reveal;
    auto gap = [this](QWidget* inner, bool above) {
        QWidget* holder = withMargins(inner, {});
        holder->setProperty("qv.gapAbove", above);
        fieldGaps_.push_back(holder);
        return holder;
    };

    serverBlock_ = new FieldBlock(Field::Server, "Server address", {});
    serverBlock_->edit()->setPlaceholderText("https://quorvel.example.org");
    serverBlock_->edit()->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    serverHolder_ = gap(serverBlock_, false);
    serverHolder_->setVisible(asksForServer_);

    nameBlock_ = new FieldBlock(Field::Name, "Name", "Optional");
    nameBlock_->edit()->setPlaceholderText("What should we call you?");
    nameReveal_ = new Reveal(gap(nameBlock_, false), Reveal::Entry::FadeFromTop);
    emailBlock_ = new FieldBlock(Field::Email, "Email or username", {});
    emailBlock_->edit()->setPlaceholderText("you@example.com");
    // After a sign-out or a session the server ended: the same account, most likely.
    emailBlock_->edit()->setText(QString::fromStdString(model_.endedSessionEmail()));
    reveal_ = new RevealButton;
    passwordBlock_ = new FieldBlock(Field::Password, "Password", {}, reveal_);
    passwordBlock_->edit()->setEchoMode(QLineEdit::Password);
    lengthHint_ = new HintRow;
    lengthHint_->setObjectName("login-length-hint");
    lengthReveal_ = new Reveal(withMargins(lengthHint_, {0, kBelowWell, 0, 0}), Reveal::Entry::Fade);
    passwordBlock_->addBelow(lengthReveal_);
    forgotRow_ = new QWidget;
    auto* forgotLayout = new QHBoxLayout(forgotRow_);
    forgotLayout->setContentsMargins(0, 0, 0, 0);
    forgotLayout->addStretch(1);
    auto* forgot = new TextLink("Forgot password?", design::type::kBody, QFont::Medium, style::accent);
    forgot->setObjectName("login-forgot");
    forgotLayout->addWidget(forgot);
    forgotReveal_ = new Reveal(withMargins(forgotRow_, {0, kBelowWell, 0, 0}), Reveal::Entry::Fade);
    passwordBlock_->addBelow(forgotReveal_);
    repeatBlock_ = new FieldBlock(Field::Password2, "Repeat password", {});
    repeatBlock_->edit()->setPlaceholderText("Type it again");
    repeatBlock_->edit()->setEchoMode(QLineEdit::Password);
    matchHint_ = new HintRow;
    matchHint_->setObjectName("login-match-hint");
    matchReveal_ = new Reveal(withMargins(matchHint_, {0, kBelowWell, 0, 0}), Reveal::Entry::Fade);
    matchReveal_->setShownAtOnce(false);
    repeatBlock_->addBelow(matchReveal_);
    repeatReveal_ = new Reveal(gap(repeatBlock_, true), Reveal::Entry::FadeFromTop);

    errorBanner_ = new MessageBanner(MessageBanner::Kind::Error);
    errorBanner_->setObjectName("login-error");
    errorReveal_ = new Reveal(gap(errorBanner_, true), Reveal::Entry::Fade);
    errorReveal_->setShownAtOnce(false);
    infoBanner_ = new MessageBanner(MessageBanner::Kind::Info);
    infoBanner_->setObjectName("login-info");
    infoReveal_ = new Reveal(gap(infoBanner_, true), Reveal::Entry::Fade);
    infoReveal_->setShownAtOnce(false);
    submit_ = new SubmitButton;
    submitHolder_ = gap(submit_, true);

    for (QWidget* child : {serverHolder_, static_cast<QWidget*>(nameReveal_), static_cast<QWidget*>(emailBlock_),
                           gap(passwordBlock_, true), static_cast<QWidget*>(repeatReveal_),
                           static_cast<QWidget*>(errorReveal_), static_cast<QWidget*>(infoReveal_), submitHolder_})
        column->addWidget(child);

    // The return-key chain: (server →) name → email → password → (repeat →) submit.
    connect(serverBlock_->edit(), &QLineEdit::returnPressed, this,
            [this] { focusField(mode_ == Mode::Signup ? Field::Name : Field::Email); });
    connect(nameBlock_->edit(), &QLineEdit::returnPressed, this, [this] { focusField(Field::Email); });
    connect(emailBlock_->edit(), &QLineEdit::returnPressed, this, [this] { focusField(Field::Password); });
    connect(passwordBlock_->edit(), &QLineEdit::returnPressed, this, [this] {
        if (mode_ == Mode::Login)
            submit();
        else
            focusField(Field::Password2);
    });
    connect(repeatBlock_->edit(), &QLineEdit::returnPressed, this, [this] { submit(); });
    for (FieldBlock* block : {serverBlock_, emailBlock_, passwordBlock_, repeatBlock_})
        connect(block->edit(), &QLineEdit::textChanged, this, [this] { fieldsEdited(); });
    connect(nameBlock_->edit(), &QLineEdit::textChanged, this, [this] { refreshForm(); });
    connect(reveal_, &QAbstractButton::clicked, this, [this] { toggleReveal(); });
    connect(forgot, &QAbstractButton::clicked, this, [this] { requestReset(); });
    connect(submit_, &QAbstractButton::clicked, this, [this] { submit(); });
    return fields;
}

QWidget* LoginView::buildDemoSection() {
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    demoLayout_ = column;
    column->setContentsMargins(0, 0, 0, 0);
    auto* divider = new QHBoxLayout;
    divider->setSpacing(12);
    divider->addWidget(new Rule, 1);
    divider->addWidget(new StyledLabel("or", themed(design::type::kCallout, QFont::Normal), style::muted));
    divider->addWidget(new Rule, 1);
    column->addLayout(divider);
    demo_ = new DemoButton;
    connect(demo_, &QAbstractButton::clicked, this, [this] { startDemo(); });
    column->addWidget(demo_);
    auto* note = new StyledLabel("A real Tesla's data, read-only. No account needed.",
                                 themed(design::type::kCallout, QFont::Normal), style::grey);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignHCenter);
    column->addWidget(note);
    return section;
}

QWidget* LoginView::buildFooter() {
    auto* footer = new QWidget;
    footer->setObjectName("login-legal");
    // The note why a session ended shows over this page; it leaves the links free.
    design::keepClearOfToasts(footer);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const QUrl site(QString::fromUtf8(build::websiteURL));
    if (!site.isValid() || site.host().isEmpty()) {
        footer->hide();
        return footer;
    }
    auto link = [site](const QString& path) {
        QUrl target = site;
        target.setPath(path);
        return target;
    };
    const std::pair<QString, QUrl> links[] = {
        {"Privacy", link("/privacy")}, {"Terms", link("/terms")}, {site.host(), link(site.path())}};
    bool first = true;
    for (const auto& [title, target] : links) {
        if (!first) row->addWidget(new StyledLabel("·", themed(design::type::kCaption, QFont::Normal), style::muted));
        first = false;
        auto* button = new TextLink(title, design::type::kCaption, QFont::Normal, style::muted);
        connect(button, &QAbstractButton::clicked, footer, [target] { design::openLink(target); });
        row->addWidget(button);
    }
    return footer;
}

// ---- layout --------------------------------------------------------------------

void LoginView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyLayout(width());
}

void LoginView::applyLayout(int width) {
    wide_ = isWide(width);
    compact_ = isCompact(height());
    const PageSpacing spacing = pageSpacing(wide_, compact_);
    columnLayout_->setContentsMargins(spacing.side, spacing.top, spacing.side, spacing.bottom);
    columnLayout_->setSpacing(spacing.column);
    cardLayout_->setContentsMargins(spacing.card, spacing.card, spacing.card, spacing.card);
    cardLayout_->setSpacing(spacing.cardRows);
    demoLayout_->setSpacing(spacing.demo);
    for (QWidget* holder : fieldGaps_) {
        const bool above = holder->property("qv.gapAbove").toBool();
        const int room = spacing.fields + (holder == submitHolder_ ? kAboveSubmit : 0);
        setMarginsOf(holder, above ? QMargins(0, room, 0, 0) : QMargins(0, 0, 0, room));
    }

    headline_->setVisible(wide_);
    tagline_->setVisible(wide_);
    features_->setVisible(wide_);
    brandLayout_->setSpacing(wide_ ? kBrandSpacing : 0);
    scene_->setExpanded(wide_);
    scene_->setFixedHeight(wide_ ? kWideSceneHeight : kNarrowSceneHeight);

    // A narrow page is one centred column as wide as its card, top bar and
    // footer included; a wide one spreads up to its greatest width.
    column_->setMaximumWidth(wide_ ? kColumnMaxWidth : kNarrowMaxWidth + 2 * spacing.side);
    const int available = std::max(0, std::min(width, kColumnMaxWidth) - 2 * spacing.side);
    // Both top-aligned: the room above the brand panel centres it (placeColumn).
    body_->setAlignment(brandHolder_, Qt::AlignTop);
    body_->setAlignment(card_, Qt::AlignTop);
    if (wide_) {
        body_->setDirection(QBoxLayout::LeftToRight);
        body_->setSpacing(kSideBySideSpacing);
        body_->setStretch(0, 1);
        brandHolder_->setMaximumWidth(QWIDGETSIZE_MAX);
        card_->setMinimumWidth(0);
        // The brand panel keeps what its headline needs, even at the narrowest wide width.
        const int beside = available - kSideBySideSpacing - brand_->minimumSizeHint().width();
        card_->setFixedWidth(std::max(0, std::min({int(kCardShare * available), kWideCardWidth, beside})));
    } else {
        body_->setDirection(QBoxLayout::TopToBottom);
        body_->setSpacing(spacing.column);
        body_->setStretch(0, 0);
        for (QWidget* part : {brandHolder_, card_}) {
            part->setMinimumWidth(0);
            part->setMaximumWidth(kNarrowMaxWidth);
        }
    }
    placeColumn();
}

int LoginView::transientHeight() const {
    // Messages and the match hint come and go without moving the page.
    int height = errorReveal_->currentHeight() + infoReveal_->currentHeight();
    if (repeatReveal_->isVisible()) height += int(matchReveal_->currentHeight() * repeatReveal_->openness());
    return height;
}

void LoginView::placeColumn() {
    if (placing_) return;
    placing_ = true;
    const auto heightOf = [](const QWidget* widget, int width) {
        return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    };
    const int columnWidth = std::min(column_->maximumWidth(), scroll_->viewport()->width());
    const QMargins margins = columnLayout_->contentsMargins();
    const int inner = std::max(0, columnWidth - margins.left() - margins.right());
    const int cardWidth = wide_ ? card_->maximumWidth() : std::min(inner, kNarrowMaxWidth);
    const int cardResting = heightOf(card_, cardWidth) - transientHeight();
    const int brandWidth = wide_ ? std::max(0, inner - cardWidth - kSideBySideSpacing) : cardWidth;
    const int brandHeight = heightOf(brand_, brandWidth);
    // Side by side the panel's centre meets the card's resting centre.
    const int lead = wide_ ? std::max(0, (cardResting - brandHeight) / 2) : 0;
    brandHolder_->layout()->setContentsMargins(0, lead, 0, 0);

    const int spacing = columnLayout_->spacing();
    const int bodyResting =
        wide_ ? std::max(lead + brandHeight, cardResting) : brandHeight + body_->spacing() + cardResting;
    const int footer = footer_->isVisibleTo(column_) ? spacing + footer_->sizeHint().height() : 0;
    const int resting =
        margins.top() + topBar_->sizeHint().height() + spacing + bodyResting + footer + margins.bottom();
    outer_->setContentsMargins(0, columnTop(wide_, scroll_->viewport()->height(), resting), 0, 0);
    // The card's new width changes the column's least width; tell the
    // layouts above it, which the column alone does not.
    column_->updateGeometry();
    placing_ = false;
}

bool LoginView::eventFilter(QObject* watched, QEvent* event) {
    // The card or the panel asked for another height: their resting heights
    // may have moved (a mode's fields opening), so place the column again
    // once the layouts have settled.
    if ((watched == card_ || watched == brand_) && event->type() == QEvent::LayoutRequest)
        QTimer::singleShot(0, this, [this] { placeColumn(); });
    return QWidget::eventFilter(watched, event);
}

void LoginView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(style::page()));
}

// ---- state ---------------------------------------------------------------------

FormInput LoginView::input() const {
    return {mode_, nameBlock_->edit()->text(), emailBlock_->edit()->text(), passwordBlock_->edit()->text(),
            repeatBlock_->edit()->text()};
}

void LoginView::refreshModeTexts() {
    const bool login = mode_ == Mode::Login;
    title_->setSourceText(login ? "Sign in to Quorvel" : "Create your account");
    subtitle_->setSourceText(login ? "Use your Quorvel account to see your car."
                                   : "It takes a minute. You'll connect your Tesla right after.");
    emailBlock_->setLabel(login ? "Email or username" : "Email");
    passwordBlock_->edit()->setPlaceholderText(login ? "Your password" : "Choose a password");
    submit_->setText(modeTitle(mode_));
    modePicker_->setSelection(int(mode_));
}

void LoginView::showModeParts(bool animated) {
    const bool signup = mode_ == Mode::Signup;
    const std::pair<design::Reveal*, bool> parts[] = {
        {nameReveal_, signup}, {repeatReveal_, signup}, {lengthReveal_, signup}, {forgotReveal_, !signup}};
    for (const auto& [part, shown] : parts) {
        if (animated)
            part->setShown(shown, kModeSpring);
        else
            part->setShownAtOnce(shown);
    }
}

void LoginView::refreshForm() {
    const FormInput typed = input();
    submit_->setState(canSubmit(typed), busy_);
    demo_->setEnabled(!busy_);
    modePicker_->setVisible(signupAllowed_);
    lengthHint_->setHint("At least 8 characters", passwordLongEnough(typed.password));
    matchReveal_->setShown(!typed.password2.isEmpty(), kHintEase);
    const bool match = typed.password2 == typed.password;
    matchHint_->setHint(match ? "Passwords match" : "Passwords don't match yet", match);
    // A message keeps its text while it fades away.
    if (error_) errorBanner_->setMessage(*error_);
    errorReveal_->setShown(error_.has_value(), kMessageEase);
    if (info_) infoBanner_->setMessage(*info_);
    infoReveal_->setShown(info_.has_value(), kMessageEase);
}

void LoginView::setBusy(bool busy) {
    busy_ = busy;
    refreshForm();
}

void LoginView::setError(std::optional<QString> text) {
    error_ = std::move(text);
    refreshForm();
}

void LoginView::setInfo(std::optional<QString> text) {
    info_ = std::move(text);
    refreshForm();
}

void LoginView::fieldsEdited() {
    if (error_) error_.reset();
    refreshForm();
}

void LoginView::setMode(Mode mode) {
    if (mode_ == mode) return;
    mode_ = mode;
    error_.reset();
    info_.reset();
    refreshModeTexts();
    showModeParts(true);
    refreshForm();
}

void LoginView::focusField(Field field) {
    const FieldBlock* blocks[] = {nameBlock_, emailBlock_, passwordBlock_, repeatBlock_, serverBlock_};
    blocks[int(field)]->edit()->setFocus(Qt::OtherFocusReason);
}

void LoginView::toggleReveal() {
    // Both fields switch in place, so the caret stays where it was.
    revealPassword_ = !revealPassword_;
    const auto echo = revealPassword_ ? QLineEdit::Normal : QLineEdit::Password;
    passwordBlock_->edit()->setEchoMode(echo);
    repeatBlock_->edit()->setEchoMode(echo);
    reveal_->setRevealed(revealPassword_);
}

// ---- actions ---------------------------------------------------------------------

void LoginView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    // Nothing focuses a field when the page first shows.
    if (!focusWidget()) setFocus(Qt::OtherFocusReason);
    runStartTask();
}

void LoginView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Leaving the page, not minimising the window, forgets the typed passwords.
    if (!event->spontaneous()) clearSecrets();
}

void LoginView::clearSecrets() {
    // setText, unlike clear, also drops the undo history that holds the text.
    for (FieldBlock* block : {passwordBlock_, repeatBlock_})
        if (block) block->edit()->setText(QString());
}

void LoginView::runStartTask() {
    // Without any server there is no one to ask whether it takes new accounts.
    if (!Store::server()) {
        signupAllowed_ = true;
        return refreshForm();
    }
    session_.checkSignIn(
        [this](std::optional<bool> signupAllowed) {
            signupAllowed_ = signupAllowed.value_or(true);
            // With the switch gone the member could not switch back.
            if (!signupAllowed_) setMode(Mode::Login);
            refreshForm();
        },
        [this] {
            signupAllowed_ = true;
            refreshForm();
        });
}

std::optional<std::string> LoginView::requestServer() {
    const ServerChoice choice =
        chooseServer(hostedServerURL(), asksForServer_ ? serverBlock_->edit()->text() : QString());
    if (choice.address) return choice.address;
    info_.reset();
    setError(choice.error);
    focusField(Field::Server);
    return std::nullopt;
}

void LoginView::submit() {
    if (busy_) return;
    const FormInput typed = input();
    if (asksForServer_ && serverBlock_->edit()->text().trimmed().isEmpty()) return focusField(Field::Server);
    if (const auto missing = missingField(typed)) return focusField(*missing);
    if (passwordsDiffer(typed)) return setError(QString::fromUtf8(text::kMismatch));
    const auto server = requestServer();
    if (!server) return;

    busy_ = true;
    error_.reset();
    info_.reset();
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    refreshForm();

    auto answered = std::make_shared<bool>(false);
    auto signedIn = [this, server = *server, answered](std::optional<User> user) {
        *answered = true;
        handOver(std::move(user), server);
    };
    auto refused = [this, answered](std::exception_ptr error) {
        *answered = true;
        failed(error);
    };
    const std::string email = typed.email.toStdString();
    const std::string password = typed.password.toStdString();
    if (typed.mode == Mode::Login)
        session_.signIn(*server, email, password, signedIn, refused, unanswered(answered));
    else
        session_.signUp(*server, email, password, typed.name.toStdString(), signedIn, refused, unanswered(answered));
}

void LoginView::requestReset() {
    const QString email = emailBlock_->edit()->text();
    if (!looksLikeEmail(email)) {
        info_.reset();
        setError(QString::fromUtf8(text::kNeedEmail));
        return focusField(Field::Email);
    }
    const auto server = requestServer();
    if (!server) return;
    setError(std::nullopt);
    // The same answer for every address and every outcome: nothing is learnt
    // about which addresses have an account.
    session_.requestPasswordReset(*server, email.toStdString(),
                                  [this] { setInfo(QString::fromUtf8(text::kResetSent)); });
}

void LoginView::startDemo() {
    if (busy_) return;
    const auto server = requestServer();
    if (!server) return;
    busy_ = true;
    error_.reset();
    refreshForm();
    auto answered = std::make_shared<bool>(false);
    session_.startDemo(
        *server,
        [this, server = *server, answered](std::optional<User> user) {
            *answered = true;
            handOver(std::move(user), server);
        },
        [this, answered](std::exception_ptr error) {
            *answered = true;
            failed(error);
        },
        unanswered(answered));
}

TaskSettled LoginView::unanswered(std::shared_ptr<bool> answered) {
    // The session changed under the attempt and its answer is nobody's: the
    // form comes free. An answer keeps it busy through the hand-over.
    return [this, answered] {
        if (!*answered) setBusy(false);
    };
}

void LoginView::handOver(std::optional<User> user, const std::string& server) {
    // An answer without a session would hand over to a model that signs out
    // at once: say so here instead.
    if (!Store::isSignedIn()) {
        setError(QString::fromUtf8(text::kNoSession));
        return setBusy(false);
    }
    // A typed address is this client's server from now on; a run's own
    // server (its --server) never is.
    if (asksForServer_) SessionService::rememberServer(server);
    // Outside the task's delivery: the root view may drop this page as soon
    // as `authed` turns on.
    QPointer<LoginView> self(this);
    AppModel* model = &model_;
    // A keyring that answered but did not store the session (locked, or
    // without a default collection): the member hears it now, not at the
    // next start. Without any keyring the page already said so.
    const bool notKept = Store::secretsPersistent() && !Store::sessionRemembered();
    QTimer::singleShot(0, model, [self, model, notKept, user = std::move(user)] {
        model->setUser(user);
        model->setAuthed(true);
        if (notKept)
            model->postNotice({.kind = Notice::Kind::failure,
                               .text = text::kNotKept,
                               .detail = text::kNotKeptDetail,
                               .lasting = true});
        model->bootstrap([self] {
            if (self) self->setBusy(false);
        });
    });
}

void LoginView::failed(std::exception_ptr error) {
    setError(QString::fromStdString(messageForError(describeFailure(error))));
    setBusy(false);
}

}  // namespace qv::app::pages
