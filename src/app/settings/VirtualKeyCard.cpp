#include "app/settings/VirtualKeyCard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/design/OpenLink.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"
#include "app/kit/VirtualKeyPromptModel.h"
#include "app/model/AppModel.h"
#include "app/model/WriteOutcome.h"
#include "app/page/PageContext.h"
#include "app/page/RebuildWhenShown.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "core/model/Account.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app::pages {

namespace {

constexpr int kDotSize = 7;
constexpr int kChipSpacing = 4;
constexpr int kRowSpacing = 10;

design::Color keyDotColor(std::optional<bool> keyPaired) {
    if (keyPaired == true) return design::paletteGreen();
    if (keyPaired == false) return design::paletteAmber();
    return design::mutedInk();
}

class KeyDot : public QWidget {
public:
    KeyDot(std::optional<bool> keyPaired, QWidget* parent) : QWidget(parent), keyPaired_(keyPaired) {
        setFixedSize(kDotSize, kDotSize);
        design::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(keyDotColor(keyPaired_).resolved());
        painter.drawEllipse(rect());
    }

private:
    std::optional<bool> keyPaired_;
};

// The maker's pairing link for this account's domain; none when it can't be formed.
std::optional<QUrl> pairingAddress(const AppModel& model) {
    const std::string domain = model.summary() ? model.summary()->virtualKeyDomain(prefs::get(prefs::serverURL))
                                               : std::string(kDefaultConnectionHost);
    return design::pairingLink(QString::fromStdString(domain));
}

}  // namespace

QString keyStateText(std::optional<bool> keyPaired) {
    if (keyPaired == true) return QStringLiteral("paired");
    if (keyPaired == false) return QStringLiteral("not paired");
    return QStringLiteral("unknown");
}

VirtualKeyCard::VirtualKeyCard(settings::SettingsCardContext& context, QWidget* parent)
    : QWidget(parent),
      model_(context.page.model),
      saver_(context.saver),
      account_(context.page.model, context.state.lifetime()) {
    setObjectName(QStringLiteral("qv.settings.virtualKey"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(design::spacing::kCompact);
    cars_ = new QVBoxLayout;
    cars_->setSpacing(design::spacing::kCompact);
    rows->addLayout(cars_);
    check_ = new design::QVBtn(
        QStringLiteral("Check again"), design::QVBtnKind::plain, [this] { checkAgain(); }, this);
    check_->setSmall(true);
    rows->addWidget(check_, 0, Qt::AlignLeft);
    auto* caption = design::plainTextLabel(
        QStringLiteral("Asks Tesla right now \u2014 takes a few seconds."), design::type::kCaption, QFont::Normal,
        [] { return design::idleGrey(); }, this);
    caption->setWordWrap(true);
    rows->addWidget(caption);
    // The summary changes with each reading of a driving car, Settings hidden or not.
    connect(&model_, &AppModel::summaryChanged, RebuildWhenShown::refreshing(this, [this] { rebuild(); }),
            &RebuildWhenShown::request);
    rebuild();
}

void VirtualKeyCard::rebuild() {
    while (auto* item = cars_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto link = pairingAddress(model_);
    for (const auto& car : model_.vehicles()) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("qv.settings.keyRow"));
        row->setProperty("vin", QString::fromStdString(car.vin));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(kRowSpacing);
        const auto name = car.name.wrappedValue && !car.name.wrappedValue->empty() ? *car.name.wrappedValue : car.vin;
        line->addWidget(design::plainTextLabel(
            QString::fromStdString(name), design::type::kFootnote, QFont::DemiBold, [] { return design::titleInk(); },
            row));
        line->addStretch(1);
        auto* chip = new QHBoxLayout;
        chip->setSpacing(kChipSpacing);
        chip->addWidget(new KeyDot(car.key_paired, row));
        chip->addWidget(design::plainTextLabel(
            keyStateText(car.key_paired), design::type::kEyebrow, QFont::Normal, [] { return design::idleGrey(); },
            row));
        line->addLayout(chip);
        if (car.key_paired == false && link) {
            const QUrl address = *link;
            auto* add = new design::QVBtn(
                QStringLiteral("Add key"), design::QVBtnKind::ghost, [address] { design::openLink(address); }, row);
            add->setSmall(true);
            line->addWidget(add);
        }
        cars_->addWidget(row);
    }
}

void VirtualKeyCard::checkAgain() {
    if (checking_) return;
    checking_ = true;
    check_->setText(QStringLiteral("Checking\u2026"));
    check_->setActionEnabled(false);
    QPointer<VirtualKeyCard> self(this);
    auto finish = [self] {
        if (!self) return;
        self->checking_ = false;
        self->check_->setText(QStringLiteral("Check again"));
        self->check_->setActionEnabled(true);
    };
    account_.checkVirtualKeys(
        [self] {
            if (self) self->saver_.toast(QStringLiteral("Checked with Tesla"), false);
        },
        [self](std::exception_ptr error) {
            if (!self) return;
            // Tesla may have been asked all the same: the car list, read again
            // once the server answers, brings what it said.
            AppModel* model = &self->model_;
            settleWrite(*model, self, error, [model] { model->refresh(0); });
            self->saver_.toastError(QStringLiteral("Could not check the keys: "), error);
        },
        finish);  // however it ended, also without an answer
}

}  // namespace qv::app::pages
