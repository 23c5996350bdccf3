#include "app/shell/RootParts.h"

#include "app/design/CardStyle.h"
#include "app/design/Colors.h"
#include "app/design/Icons.h"
#include "app/design/NavRow.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/intro/IntroView.h"
#include "app/kit/KitButtons.h"
#include "app/model/AppModel.h"
#include "app/shell/PagePlaceholder.h"
#include "app/shell/RootNotices.h"
#include "app/shell/Router.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

// Stand-ins: small, honest versions of the pieces other work delivers.

namespace qv::app::shell {

namespace {

constexpr int kSidebarPad = 12;
constexpr int kBarHeight = 52;
constexpr int kBannerHeight = 34;
constexpr int kPaletteWidth = 520;

design::TextStyle textStyle(qreal size, QFont::Weight weight = QFont::Normal) {
    return design::TextStyle{design::themedFont(design::FontDesign::Default, size, weight)};
}

design::StyledLabel* label(const QString& text, qreal size, QFont::Weight weight, std::function<design::Color()> ink,
                           QWidget* parent) {
    return new design::StyledLabel(text, [size, weight] { return textStyle(size, weight); }, std::move(ink), parent);
}

// A widget that fills itself with a colour resolved at paint time.
class Fill : public QWidget {
public:
    Fill(std::function<design::Color()> color, QWidget* parent) : QWidget(parent), color_(std::move(color)) {
        design::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(color_()));
    }

private:
    std::function<design::Color()> color_;
};

design::Color chromeSurface() {
    return design::themedColor("#f2eee3", design::dynamicColor("#f6f6f3", "#0a0a0a"));
}

// ---- sidebar ------------------------------------------------------------

class SidebarStandIn : public Fill {
public:
    SidebarStandIn(AppModel& model, Router& router, QWidget* parent)
        : Fill(chromeSurface, parent), model_(model), router_(router) {
        setObjectName(QStringLiteral("qv.sidebar"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(kSidebarPad, 14, kSidebarPad, kSidebarPad);
        column->setSpacing(2);

        auto* brand = new QHBoxLayout;
        brand->setContentsMargins(6, 0, 0, 10);
        brand->setSpacing(8);
        auto* logo = new design::LogoMark(this);
        logo->setFixedSize(22, 22);
        brand->addWidget(logo);
        brand->addWidget(new design::BrandName(QStringLiteral("Quorvel"), this));
        brand->addStretch(1);
        column->addLayout(brand);

        auto section = [&](const QString& title) {
            auto* heading = new design::SectionLabel(title, this);
            heading->setContentsMargins(8, 12, 0, 4);
            column->addWidget(heading);
        };
        for (Dest dest : kPageOrder) {
            if (dest == Dest::charges) section(QStringLiteral("History"));
            if (dest == Dest::alerts) section(QStringLiteral("Watch"));
            if (dest == Dest::settings) column->addSpacing(10);
            auto* row = new design::NavRow(destTitle(dest), design::Icons::icon(destSymbol(dest), Qt::black), this);
            row->setObjectName(QStringLiteral("qv.sidebar.") + destId(dest));
            connect(row, &QAbstractButton::clicked, this, [this, dest] { router_.go(dest); });
            rows_.push_back({dest, row});
            column->addWidget(row);
        }
        column->addStretch(1);
        connect(&router, &Router::destChanged, this, [this] { follow(); });
        connect(&model, &AppModel::alertBadgeChanged, this, [this] { follow(); });
        follow();
    }

private:
    void follow() {
        for (auto& [dest, row] : rows_) {
            row->setSelected(dest == router_.dest());
            row->setBadge(dest == Dest::alerts ? model_.alertBadge() : 0);
        }
    }

    AppModel& model_;
    Router& router_;
    std::vector<std::pair<Dest, design::NavRow*>> rows_;
};

// ---- top bar ------------------------------------------------------------

class TopBarStandIn : public Fill {
public:
    TopBarStandIn(AppModel& model, Router& router, QWidget* parent)
        : Fill(chromeSurface, parent), model_(model), router_(router) {
        setObjectName(QStringLiteral("qv.topBar"));
        setFixedHeight(kBarHeight);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 16, 0);
        row->setSpacing(10);
        title_ = label({}, 17, QFont::Bold, [] { return design::titleInk(); }, this);
        row->addWidget(title_);
        car_ = label({}, 13, QFont::Normal, [] { return design::subtitleInk(); }, this);
        row->addWidget(car_);
        row->addStretch(1);
        auto* refresh = new kit::GhostButton(QStringLiteral("Refresh"), QStringLiteral("arrow.clockwise"), std::nullopt, this);
        connect(refresh, &QAbstractButton::clicked, this, [this] {
            model_.refresh(0);
            RootNotices::instance().postUserRefresh();
        });
        row->addWidget(refresh);
        auto* search = new kit::GhostButton(QStringLiteral("Search"), QStringLiteral("magnifyingglass"), std::nullopt, this);
        search->setObjectName(QStringLiteral("qv.topBar.search"));
        connect(search, &QAbstractButton::clicked, this, [this] { router_.setShowSearch(true); });
        row->addWidget(search);
        connect(&router, &Router::destChanged, this, [this] { follow(); });
        connect(&model, &AppModel::summaryChanged, this, [this] { follow(); });
        follow();
    }

private:
    void follow() {
        title_->setSourceText(destTitle(router_.dest()));
        const auto car = model_.selectedCar();
        car_->setSourceText(car ? QString::fromStdString(car->name.wrappedValue.value_or(car->vin)) : QString());
    }

    AppModel& model_;
    Router& router_;
    design::StyledLabel* title_;
    design::StyledLabel* car_;
};

// ---- banners ------------------------------------------------------------

class BannerStandIn : public Fill {
public:
    BannerStandIn(const QString& name, std::function<design::Color()> color, QWidget* parent)
        : Fill(std::move(color), parent) {
        setObjectName(name);
        setFixedHeight(kBannerHeight);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 16, 0);
        text_ = label({}, 12.5, QFont::DemiBold, [] { return design::Color(QColor(Qt::white)); }, this);
        text_->setTextFormat(Qt::PlainText);
        row->addWidget(text_, 1, Qt::AlignCenter);
    }
    void show(const std::optional<QString>& text) {
        if (text) text_->setSourceText(*text);
        setVisible(text.has_value());
    }

private:
    design::StyledLabel* text_;
};

// ---- search palette -----------------------------------------------------

class PaletteStandIn : public design::Card {
public:
    PaletteStandIn(Router& router, QWidget* parent) : design::Card(true, parent), router_(router) {
        setObjectName(QStringLiteral("qv.searchPalette"));
        setFixedWidth(kPaletteWidth);
        auto* column = new QVBoxLayout(this);
        column->setSpacing(6);
        query_ = new QLineEdit(this);
        query_->setPlaceholderText(QStringLiteral("Go to a page"));
        query_->setFont(textStyle(16).font);
        query_->setFrame(false);
        column->addWidget(query_);
        for (Dest dest : kPageOrder) {
            auto* row = new design::NavRow(destTitle(dest), design::Icons::icon(destSymbol(dest), Qt::black), this);
            connect(row, &QAbstractButton::clicked, this, [this, dest] { choose(dest); });
            rows_.push_back({dest, row});
            column->addWidget(row);
        }
        connect(query_, &QLineEdit::textChanged, this, [this] { filter(); });
        connect(query_, &QLineEdit::returnPressed, this, [this] {
            for (auto& [dest, row] : rows_)
                if (row->isVisibleTo(this)) return choose(dest);
        });
        query_->installEventFilter(this);
        restyleQuery();
        connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
                [this] { restyleQuery(); });
    }
    void focusQuery() {
        query_->clear();
        query_->setFocus(Qt::OtherFocusReason);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            router_.setShowSearch(false);
            return true;
        }
        return design::Card::eventFilter(watched, event);
    }

private:
    void restyleQuery() {
        QPalette colors = query_->palette();
        colors.setColor(QPalette::Base, Qt::transparent);
        colors.setColor(QPalette::Text, design::titleInk());
        colors.setColor(QPalette::PlaceholderText, design::mutedInk());
        query_->setPalette(colors);
    }
    void filter() {
        const QString text = query_->text().trimmed();
        for (auto& [dest, row] : rows_) row->setVisible(text.isEmpty() || destTitle(dest).contains(text, Qt::CaseInsensitive));
    }
    void choose(Dest dest) {
        router_.go(dest);
        router_.setShowSearch(false);
    }

    Router& router_;
    QLineEdit* query_;
    std::vector<std::pair<Dest, design::NavRow*>> rows_;
};

// ---- a small centred panel ----------------------------------------------

QWidget* messagePanel(const QString& name, const QString& title, const QString& text, QWidget* parent,
                      QVBoxLayout** extra = nullptr) {
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    auto* outer = new QVBoxLayout(page);
    outer->addStretch(1);
    auto* card = new design::Card(true, page);
    card->setFixedWidth(400);
    auto* column = new QVBoxLayout(card);
    column->setSpacing(10);
    column->addWidget(label(title, 20, QFont::Bold, [] { return design::titleInk(); }, card));
    auto* body = label(text, 13.5, QFont::Normal, [] { return design::subtitleInk(); }, card);
    body->setWordWrap(true);
    column->addWidget(body);
    if (extra) *extra = column;
    // Without an alignment the row hands the card the height its wrapped text needs.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(card);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    return page;
}

}  // namespace

QWidget* makeSidebar(AppModel& model, Router& router, QWidget* parent) {
    return new SidebarStandIn(model, router, parent);
}

QWidget* makeTopBar(AppModel& model, Router& router, QWidget* parent) {
    return new TopBarStandIn(model, router, parent);
}

QWidget* makeImpersonationBanner(AppModel& model, QWidget* parent) {
    auto* banner = new BannerStandIn(QStringLiteral("qv.impersonationBanner"),
                                     [] { return design::Color(QColor("#b4581c")); }, parent);
    auto follow = [banner, &model] {
        const auto& summary = model.summary();
        if (summary && summary->impersonated_by)
            banner->show(QStringLiteral("Viewing as this member — signed in as ") +
                         QString::fromStdString(*summary->impersonated_by));
        else
            banner->show(std::nullopt);
    };
    QObject::connect(&model, &AppModel::summaryChanged, banner, follow);
    follow();
    return banner;
}

QWidget* makeDemoBanner(AppModel& model, QWidget* parent) {
    auto* banner = new BannerStandIn(QStringLiteral("qv.demoBanner"), [] { return design::accent(); }, parent);
    auto follow = [banner, &model] {
        banner->show(model.isDemo() ? std::optional<QString>(QStringLiteral("Live demo — read-only sample data"))
                                    : std::nullopt);
    };
    QObject::connect(&model, &AppModel::summaryChanged, banner, follow);
    QObject::connect(&model, &AppModel::userChanged, banner, follow);
    follow();
    return banner;
}

QWidget* makeTeslaSetupBanner(AppModel&, QWidget* parent) {
    auto* nothing = new QWidget(parent);  // nothing to prompt for until the real banner arrives
    nothing->setObjectName(QStringLiteral("qv.teslaSetupBanner"));
    nothing->hide();
    return nothing;
}

QWidget* makeSearchPalette(AppModel&, Router& router, QWidget* parent) { return new PaletteStandIn(router, parent); }

void focusSearchPalette(QWidget* palette) {
    if (auto* standIn = dynamic_cast<PaletteStandIn*>(palette)) standIn->focusQuery();
}

QWidget* makeLoginView(AppModel&, QWidget* parent) {
    return messagePanel(QStringLiteral("qv.login"), QStringLiteral("Sign in"),
                        QStringLiteral("The sign-in page arrives in a later version. Until then, the intro's "
                                       "\u201cTry the live demo\u201d signs in to the server's demo."),
                        parent);
}

QWidget* makeIntroView(std::function<void(bool)> onFinish, QWidget* parent) {
    return new intro::IntroView(std::move(onFinish), parent);
}

QWidget* makeDestinationShareView(const SharedDestination& destination, bool, std::function<void()> close,
                                  QWidget* parent) {
    QVBoxLayout* column = nullptr;
    auto* panel = messagePanel(QStringLiteral("qv.destinationShare"), QStringLiteral("Send to car"),
                               QStringLiteral("Sending a place to a car arrives in a later version. The place:"),
                               parent, &column);
    auto* place = label(QString::fromStdString(destination.value), 13.5, QFont::DemiBold,
                        [] { return design::titleInk(); }, panel);
    place->setTextFormat(Qt::PlainText);
    place->setWordWrap(true);
    place->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(place);
    auto* done = new kit::GhostButton(QStringLiteral("Close"), QStringLiteral("xmark"), std::nullopt, panel);
    done->setObjectName(QStringLiteral("qv.destinationShare.close"));
    QObject::connect(done, &QAbstractButton::clicked, panel, [close = std::move(close)] {
        if (close) close();
    });
    column->addWidget(done, 0, Qt::AlignRight);
    return panel;
}

QWidget* makePage(Dest dest, AppModel&, Router&, QWidget* parent) { return new PagePlaceholder(dest, parent); }

}  // namespace qv::app::shell
