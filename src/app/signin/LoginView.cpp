#include "app/signin/LoginView.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/design/Fonts.h"
#include "app/design/Icons.h"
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

// Page frame.
constexpr int kColumnMaxWidth = 1080;
constexpr int kWideSpacing = 30, kNarrowSpacing = 18;
constexpr int kWidePadding = 40, kNarrowPadding = 22;
constexpr int kWideTop = 30, kNarrowTop = 12, kBottom = 24;
constexpr int kSideBySideSpacing = 44;
constexpr double kCardShare = 0.44;
constexpr int kWideCardWidth = 410;
constexpr int kNarrowMaxWidth = 440;
constexpr int kWideSceneHeight = 270, kNarrowSceneHeight = 132;
// Card.
constexpr int kCardPadding = 22;
constexpr int kCardSpacing = 20;
constexpr int kFieldsSpacing = 14;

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

// A thin bar in the muted ink over no track, so that it sits quietly on the page colour.
void styleScrollBar(QScrollBar* bar) {
    const QColor handle = style::muted();
    bar->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 30px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(handle.name(QColor::HexArgb)));
}

bool calmMotion() { return design::SystemPrefs::instance().reduceMotion() || prefs::get(prefs::introGentleMotion); }

}  // namespace

LoginView::LoginView(AppModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("login-view");
    setFocusPolicy(Qt::ClickFocus);
    design::repaintOnAppearanceChange(this);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea;
    frame->addWidget(scroll_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    auto restyleBar = [this] { styleScrollBar(scroll_->verticalScrollBar()); };
    restyleBar();
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this, restyleBar);
    connect(&design::SystemPrefs::instance(), &design::SystemPrefs::darkSchemeChanged, this, restyleBar);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    outer_ = new QVBoxLayout(content);
    outer_->setContentsMargins(0, 0, 0, 0);

    column_ = new QWidget;
    column_->setMaximumWidth(kColumnMaxWidth);
    columnLayout_ = new QVBoxLayout(column_);
    columnLayout_->addWidget(buildTopBar());
    body_ = new QBoxLayout(QBoxLayout::LeftToRight);
    brand_ = buildBrandPanel();
    card_ = buildCard();
    body_->addWidget(brand_);
    body_->addWidget(card_);
    columnLayout_->addLayout(body_);
    auto* footer = buildFooter();
    columnLayout_->addWidget(footer, 0, Qt::AlignHCenter);

    auto* centring = new QHBoxLayout;
    centring->addStretch(0);
    centring->addWidget(column_, 1);
    centring->addStretch(0);
    outer_->addStretch(1);
    outer_->addLayout(centring);
    outer_->addStretch(1);
    scroll_->setWidget(content);

    refreshModeTexts();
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
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    column->setSpacing(kCardSpacing);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(6);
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
    column->addLayout(heading);

    modePicker_ = new design::Segment(
        {{int(Mode::Login), modeTitle(Mode::Login)}, {int(Mode::Signup), modeTitle(Mode::Signup)}}, true);
    modePicker_->setObjectName("login-mode");
    modePicker_->setAccessibleName("Account");
    modePicker_->setSelection(int(Mode::Login));
    connect(modePicker_, &design::Segment::selectionWritten, this,
            [this](const QVariant& value) { setMode(Mode(value.toInt())); });
    column->addWidget(modePicker_);
    column->addWidget(buildFieldsColumn());
    column->addWidget(buildDemoSection());

    if (!Store::secretsPersistent()) {
        // Without a keyring the session lives in memory only.
        auto* note = new StyledLabel(text::kNotRemembered, themed(design::type::kCallout, QFont::Normal), style::grey);
        note->setObjectName("login-keyring-note");
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignHCenter);
        column->addWidget(note);
    }
    return card;
}

QWidget* LoginView::buildFieldsColumn() {
    auto* fields = new QWidget;
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kFieldsSpacing);

    nameBlock_ = new FieldBlock(Field::Name, "Name", "Optional");
    nameBlock_->edit()->setPlaceholderText("What should we call you?");
    emailBlock_ = new FieldBlock(Field::Email, "Email or username", {});
    emailBlock_->edit()->setPlaceholderText("you@example.com");
    reveal_ = new RevealButton;
    passwordBlock_ = new FieldBlock(Field::Password, "Password", {}, reveal_);
    passwordBlock_->edit()->setEchoMode(QLineEdit::Password);
    lengthHint_ = new HintRow;
    lengthHint_->setObjectName("login-length-hint");
    passwordBlock_->addBelow(lengthHint_);
    forgotRow_ = new QWidget;
    auto* forgotLayout = new QHBoxLayout(forgotRow_);
    forgotLayout->setContentsMargins(0, 0, 0, 0);
    forgotLayout->addStretch(1);
    auto* forgot = new TextLink("Forgot password?", design::type::kBody, QFont::Medium, style::accent);
    forgot->setObjectName("login-forgot");
    forgotLayout->addWidget(forgot);
    passwordBlock_->addBelow(forgotRow_);
    repeatBlock_ = new FieldBlock(Field::Password2, "Repeat password", {});
    repeatBlock_->edit()->setPlaceholderText("Type it again");
    repeatBlock_->edit()->setEchoMode(QLineEdit::Password);
    matchHint_ = new HintRow;
    matchHint_->setObjectName("login-match-hint");
    repeatBlock_->addBelow(matchHint_);

    errorBanner_ = new MessageBanner(MessageBanner::Kind::Error);
    errorBanner_->setObjectName("login-error");
    infoBanner_ = new MessageBanner(MessageBanner::Kind::Info);
    infoBanner_->setObjectName("login-info");
    submit_ = new SubmitButton;

    for (QWidget* child :
         {static_cast<QWidget*>(nameBlock_), static_cast<QWidget*>(emailBlock_), static_cast<QWidget*>(passwordBlock_),
          static_cast<QWidget*>(repeatBlock_), static_cast<QWidget*>(errorBanner_), static_cast<QWidget*>(infoBanner_)})
        column->addWidget(child);
    column->addSpacing(2);
    column->addWidget(submit_);

    // The return-key chain: name → email → password → (repeat →) submit.
    connect(nameBlock_->edit(), &QLineEdit::returnPressed, this, [this] { focusField(Field::Email); });
    connect(emailBlock_->edit(), &QLineEdit::returnPressed, this, [this] { focusField(Field::Password); });
    connect(passwordBlock_->edit(), &QLineEdit::returnPressed, this, [this] {
        if (mode_ == Mode::Login)
            submit();
        else
            focusField(Field::Password2);
    });
    connect(repeatBlock_->edit(), &QLineEdit::returnPressed, this, [this] { submit(); });
    for (FieldBlock* block : {emailBlock_, passwordBlock_, repeatBlock_})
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
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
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
        connect(button, &QAbstractButton::clicked, footer, [target] { QDesktopServices::openUrl(target); });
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
    const int padding = wide_ ? kWidePadding : kNarrowPadding;
    columnLayout_->setContentsMargins(padding, wide_ ? kWideTop : kNarrowTop, padding, kBottom);
    columnLayout_->setSpacing(wide_ ? kWideSpacing : kNarrowSpacing);
    // A wide page sits in the middle of a tall window, a narrow one at the top.
    outer_->setStretch(0, wide_ ? 1 : 0);

    headline_->setVisible(wide_);
    tagline_->setVisible(wide_);
    features_->setVisible(wide_);
    brandLayout_->setSpacing(wide_ ? 20 : 0);
    scene_->setExpanded(wide_);
    scene_->setFixedHeight(wide_ ? kWideSceneHeight : kNarrowSceneHeight);

    // The vertical scroll bar may take its share of the width.
    const int viewport = width - scroll_->verticalScrollBar()->sizeHint().width();
    const int available = std::max(0, std::min(viewport, kColumnMaxWidth) - 2 * padding);
    if (wide_) {
        body_->setDirection(QBoxLayout::LeftToRight);
        body_->setSpacing(kSideBySideSpacing);
        body_->setAlignment(brand_, Qt::AlignVCenter);
        body_->setAlignment(card_, Qt::AlignVCenter);
        body_->setStretch(0, 1);
        brand_->setMinimumWidth(0);
        brand_->setMaximumWidth(QWIDGETSIZE_MAX);
        card_->setFixedWidth(std::min(int(kCardShare * available), kWideCardWidth));
    } else {
        body_->setDirection(QBoxLayout::TopToBottom);
        body_->setSpacing(kNarrowSpacing);
        // No alignment: each fills the column up to its maximum and is centred.
        body_->setAlignment(brand_, Qt::Alignment());
        body_->setAlignment(card_, Qt::Alignment());
        body_->setStretch(0, 0);
        for (QWidget* part : {brand_, card_}) {
            part->setMinimumWidth(0);
            part->setMaximumWidth(kNarrowMaxWidth);
        }
    }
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
    nameBlock_->setVisible(!login);
    repeatBlock_->setVisible(!login);
    lengthHint_->setVisible(!login);
    forgotRow_->setVisible(login);
    submit_->setText(modeTitle(mode_));
    modePicker_->setSelection(int(mode_));
}

void LoginView::refreshForm() {
    const FormInput typed = input();
    submit_->setState(canSubmit(typed), busy_);
    demo_->setEnabled(!busy_);
    modePicker_->setVisible(signupAllowed_);
    lengthHint_->setHint("At least 8 characters", passwordLongEnough(typed.password));
    matchHint_->setVisible(!typed.password2.isEmpty());
    const bool match = typed.password2 == typed.password;
    matchHint_->setHint(match ? "Passwords match" : "Passwords don't match yet", match);
    errorBanner_->setVisible(error_.has_value());
    if (error_) errorBanner_->setMessage(*error_);
    infoBanner_->setVisible(info_.has_value());
    if (info_) infoBanner_->setMessage(*info_);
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
    refreshForm();
}

void LoginView::focusField(Field field) {
    const FieldBlock* blocks[] = {nameBlock_, emailBlock_, passwordBlock_, repeatBlock_};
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
    const auto server = hostedServerURL();
    if (!server) {
        signupAllowed_ = true;
        setError(QString::fromUtf8(text::kNoServer));
        return;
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

void LoginView::submit() {
    if (busy_) return;
    const FormInput typed = input();
    if (const auto missing = missingField(typed)) return focusField(*missing);
    if (passwordsDiffer(typed)) return setError(QString::fromUtf8(text::kMismatch));
    const auto server = hostedServerURL();
    if (!server || !SessionService::isUsableAddress(*server)) return setError(QString::fromUtf8(text::kNoServer));

    busy_ = true;
    error_.reset();
    info_.reset();
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    refreshForm();

    auto signedIn = [this](std::optional<User> user) { handOver(std::move(user)); };
    auto refused = [this](std::exception_ptr error) { failed(error); };
    const std::string email = typed.email.toStdString();
    const std::string password = typed.password.toStdString();
    if (typed.mode == Mode::Login)
        session_.signIn(*server, email, password, signedIn, refused);
    else
        session_.signUp(*server, email, password, typed.name.toStdString(), signedIn, refused);
}

void LoginView::requestReset() {
    const QString email = emailBlock_->edit()->text();
    if (!looksLikeEmail(email)) {
        info_.reset();
        setError(QString::fromUtf8(text::kNeedEmail));
        return focusField(Field::Email);
    }
    const auto server = hostedServerURL();
    if (!server || !SessionService::isUsableAddress(*server)) return setError(QString::fromUtf8(text::kNoServer));
    setError(std::nullopt);
    // The same answer for every address and every outcome: nothing is learnt
    // about which addresses have an account.
    session_.requestPasswordReset(*server, email.toStdString(),
                                  [this] { setInfo(QString::fromUtf8(text::kResetSent)); });
}

void LoginView::startDemo() {
    if (busy_) return;
    const auto server = hostedServerURL();
    if (!server || !SessionService::isUsableAddress(*server)) return setError(QString::fromUtf8(text::kNoServer));
    busy_ = true;
    error_.reset();
    refreshForm();
    session_.startDemo(
        *server, [this](std::optional<User> user) { handOver(std::move(user)); },
        [this](std::exception_ptr error) { failed(error); });
}

void LoginView::handOver(std::optional<User> user) {
    // An answer without a session would hand over to a model that signs out
    // at once: say so here instead.
    if (!Store::isSignedIn()) {
        setError(QString::fromUtf8(text::kNoSession));
        return setBusy(false);
    }
    // Outside the task's delivery: the root view may drop this page as soon
    // as `authed` turns on.
    QPointer<LoginView> self(this);
    AppModel* model = &model_;
    QTimer::singleShot(0, model, [self, model, user = std::move(user)] {
        model->setUser(user);
        model->setAuthed(true);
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
