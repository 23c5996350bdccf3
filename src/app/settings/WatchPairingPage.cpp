#include "app/settings/WatchPairingPage.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"
#include "app/settings/SettingsCard.h"

namespace qv::app::pages {

namespace {

constexpr int kColumnWidth = 460;
constexpr int kColumnStretch = 1000;  // the column takes the width before the margins beside it
constexpr int kCodeHeight = 56;
constexpr int kBarHeight = 4;
constexpr int kTickMilliseconds = 1000;

design::StyledLabel* line(const QString& text, qreal size, QFont::Weight weight, design::StyledLabel::ColorSource ink,
                          QWidget* parent) {
    auto* label = design::plainTextLabel(text, size, weight, std::move(ink), parent);
    label->setWordWrap(true);
    return label;
}

// Read aloud character by character.
QString spelledOut(const QString& code) {
    QStringList characters;
    for (const QChar character : code) characters << QString(character);
    return characters.join(QLatin1Char(' '));
}

double wallSeconds() { return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0; }

}  // namespace

// The countdown's bar: a track with the share of the lifetime still left,
// in the accent, red for the last 30 seconds.
class WatchCountdownBar : public QWidget {
public:
    explicit WatchCountdownBar(QWidget* parent) : QWidget(parent) {
        setFixedHeight(kBarHeight);
        design::repaintOnAppearanceChange(this);
    }
    void set(double fraction, bool urgent) {
        fraction_ = fraction;
        urgent_ = urgent;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const qreal radius = height() / 2.0;
        painter.setBrush(design::trackFill().resolved());
        painter.drawRoundedRect(rect(), radius, radius);
        const QRectF filled(0, 0, width() * fraction_, height());
        if (filled.width() <= 0) return;
        painter.setBrush(urgent_ ? design::paletteRed().resolved() : design::accent().resolved());
        painter.drawRoundedRect(filled, radius, radius);
    }

private:
    double fraction_ = 1;
    bool urgent_ = false;
};

WatchPairingPage::WatchPairingPage(PageContext& context, QWidget* parent)
    : Page(parent), context_(context), account_(context.model, this), clock_(wallSeconds) {
    setObjectName(QStringLiteral("qv.page.watchPairing"));
    now_ = clock_();
    auto* content = new QWidget;
    auto* page = design::pageColumn(content);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    auto* done = new design::QVBtn(
        QStringLiteral("Done"), design::QVBtnKind::plain, [this] { context_.back(pageid::watchPairing); }, content);
    done->setSmall(true);
    top->addWidget(done);
    page->addLayout(top);

    // One column, as wide as the page allows up to its width, centred.
    auto* holder = new QWidget(content);
    holder->setMaximumWidth(kColumnWidth);
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kLarge);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(holder, kColumnStretch);
    centred->addStretch(1);
    page->addLayout(centred);
    page->addStretch(1);

    auto* title = line(
        QStringLiteral("Sign in on your watch without typing"), design::type::kHeadline, QFont::DemiBold,
        [] { return design::titleInk(); }, holder);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* explain = line(
        QStringLiteral("Your watch keeps its own session afterwards \u2014 it works with this "
                       "computer switched off, out of range, or left at home."),
        design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, holder);
    explain->setAlignment(Qt::AlignHCenter);
    column->addWidget(explain);

    if (context_.model.isDemo()) {
        auto* notice = line(
            QStringLiteral("The demo can't be paired \u2014 it's a shared, read-only account. Sign in "
                           "with your own account to pair a watch."),
            design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, holder);
        notice->setObjectName(QStringLiteral("qv.watch.demoNotice"));
        notice->setAlignment(Qt::AlignHCenter);
        column->addWidget(notice);
    } else {
        // The code card: made without a parent, the column's layout takes it.
        auto* codeCard = new design::Card(true);
        auto* codeColumn = new QVBoxLayout(codeCard);
        codeColumn->setContentsMargins(0, 0, 0, 0);  // the card pads its content
        codeColumn->setSpacing(design::spacing::kCompact);
        code_ = line(
            {}, design::type::kHero, QFont::Bold,
            [this] { return held_.hasLiveCode(now_) ? design::titleInk() : design::mutedInk(); }, codeCard);
        code_->setAlignment(Qt::AlignCenter);
        code_->setFixedHeight(kCodeHeight);
        code_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        codeColumn->addWidget(code_);

        countdown_ = new QWidget(codeCard);
        auto* countdown = new QVBoxLayout(countdown_);
        countdown->setContentsMargins(0, 0, 0, 0);
        countdown->setSpacing(design::spacing::kSnug);
        bar_ = new WatchCountdownBar(countdown_);
        countdown->addWidget(bar_);
        remaining_ = line(
            {}, design::type::kFootnote, QFont::Medium,
            [this] { return held_.expiresAt && *held_.expiresAt - now_ > 0 ? design::idleGrey() : design::badInk(); },
            countdown_);
        remaining_->setAlignment(Qt::AlignHCenter);
        countdown->addWidget(remaining_);
        codeColumn->addWidget(countdown_);

        button_ = new design::QVBtn(
            {}, design::QVBtnKind::primary, [this] { requestCode(); }, codeCard);
        button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        codeColumn->addWidget(button_);
        column->addWidget(codeCard);

        const QString steps[] = {QStringLiteral("1  Open Quorvel on your Apple Watch."),
                                 QStringLiteral("2  Tap Enter code."),
                                 QStringLiteral("3  Turn the crown to dial the six digits, then Sign in.")};
        for (const auto& step : steps)
            column->addWidget(line(
                step, design::type::kFootnote, QFont::Normal, [] { return design::subtitleInk(); }, holder));

        errorLabel_ = line(
            {}, design::type::kFootnote, QFont::Medium, [] { return design::badInk(); }, holder);
        errorLabel_->setAlignment(Qt::AlignHCenter);
        column->addWidget(errorLabel_);
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new design::QuietScrollArea(content, this));

    // The clock ticks only while the page lives; it goes with the page.
    ticker_ = new QTimer(this);
    ticker_->setInterval(kTickMilliseconds);
    connect(ticker_, &QTimer::timeout, this, &WatchPairingPage::tick);
    ticker_->start();
    show();
}

void WatchPairingPage::setClock(std::function<double()> now) {
    clock_ = std::move(now);
    tick();
}

void WatchPairingPage::tick() {
    now_ = clock_();
    show();
}

void WatchPairingPage::showState(WatchCodeHeld held, QString error) {
    held_ = std::move(held);
    error_ = std::move(error);
    show();
}

void WatchPairingPage::requestCode() {
    if (busy_ || context_.model.isDemo()) return;
    busy_ = true;
    error_.clear();
    show();
    QPointer<WatchPairingPage> self(this);
    account_.requestWatchCode(
        [self](PairingCode answer) {
            if (!self) return;
            self->now_ = self->clock_();
            self->held_ = WatchCodeHeld::received(QString::fromStdString(answer.code), answer.expiresIn, self->now_);
        },
        [self](std::string text) {
            if (!self) return;
            // An earlier code still on show keeps counting down.
            self->error_ = QString::fromStdString(text);
        },
        [self] {
            // Also a request whose answer a session change dropped: the button comes free.
            if (!self) return;
            self->busy_ = false;
            self->show();
        });
}

QString WatchPairingPage::codeText() const {
    return held_.hasLiveCode(now_) ? groupedCode(*held_.code)
                                   : QStringLiteral("\u2014 \u2014 \u2014  \u2014 \u2014 \u2014");
}

QString WatchPairingPage::countdownText() const { return held_.hasCountdown() ? held_.countdownText(now_) : QString(); }

QString WatchPairingPage::buttonTitle() const {
    if (busy_) return QStringLiteral("Getting a code\u2026");
    return held_.hasLiveCode(now_) ? QStringLiteral("New code") : QStringLiteral("Get a code");
}

QString WatchPairingPage::errorText() const { return error_; }

void WatchPairingPage::show() {
    if (!code_) return;
    code_->setSourceText(codeText());
    code_->restyle();
    code_->setAccessibleName(held_.hasLiveCode(now_) ? QStringLiteral("Pairing code ") + spelledOut(*held_.code)
                                                     : QString());
    countdown_->setVisible(held_.hasCountdown());
    bar_->set(held_.fraction(now_), held_.urgent(now_));
    remaining_->setSourceText(countdownText());
    remaining_->restyle();
    countdown_->setAccessibleName(held_.hasCountdown() ? held_.spokenText(now_) : QString());
    button_->setText(buttonTitle());
    button_->setBusy(busy_);
    errorLabel_->setSourceText(error_);
    errorLabel_->setVisible(!error_.isEmpty());
}

void registerWatchPairingPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = pageid::watchPairing;
    entry.title = QStringLiteral("Pair Apple Watch");
    entry.symbol = QStringLiteral("key.fill");  // a pairing key; the registry has no watch
    entry.section = PageSection::none;
    entry.parentPage = pageid::settings;
    entry.make = [](PageContext& context, QWidget* parent) -> QWidget* {
        return new WatchPairingPage(context, parent);
    };
    registry.add(std::move(entry));
}

QWidget* makeWatchSectionRow(settings::SettingsCardContext& context, QWidget* parent) {
    PageContext* page = &context.page;
    auto* row = new design::QVBtn(
        QStringLiteral("Pair Apple Watch \u203A"), design::QVBtnKind::ghost,
        [page] { page->pushPage(pageid::settings, pageid::watchPairing); }, parent);
    row->setObjectName(QStringLiteral("qv.settings.pairWatch"));
    return row;
}

}  // namespace qv::app::pages
