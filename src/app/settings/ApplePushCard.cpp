// The server's Apple Push credentials: the identifiers, and the signing key
// pasted in (masked while it is typed, never shown back, cleared after a
// save and when the page closes), with the same test push as the device list.

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"
#include "app/settings/AdminCardParts.h"
#include "app/settings/AdminSettingsCards.h"
#include "app/settings/AdminSettingsTexts.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "core/model/ServerSettings.h"

namespace qv::app::pages::settings {
namespace {

QString apnsText(const std::optional<std::string>& value, const char* absent = "") {
    return QString::fromStdString(value.value_or(absent));
}

class ApplePushCardWidget : public QWidget {
public:
    ApplePushCardWidget(SettingsCardContext& context, QWidget* parent)
        : QWidget(parent), state_(context.state), saver_(context.saver) {
        setObjectName(QStringLiteral("qv.settings.applePush"));
        auto* column = adminCardColumn(this);
        status_ = adminCaption({}, this);
        status_->setObjectName(QStringLiteral("qv.settings.applePushStatus"));
        column->addWidget(status_);
        team_ = adminField(QStringLiteral("Team ID"), {}, column, this);
        keyId_ = adminField(QStringLiteral("Key ID"), {}, column, this);
        bundle_ = adminField(QStringLiteral("Bundle ID"), {}, column, this);
        // Masked, so a key on screen is never readable over a shoulder or in a picture.
        key_ = adminField(QStringLiteral("APNs key (.p8)"), QStringLiteral("Paste the .p8 file's contents"), column,
                          this, true, &keyCaption_);
        key_->setObjectName(QStringLiteral("qv.settings.apnsKey"));
        key_->setFont(design::themedFont(design::FontDesign::Monospaced, design::type::kCaption, QFont::Normal));
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(adminButton(
            QStringLiteral("Save Apple Push settings"), [this] { save(); }, this));
        test_ = adminButton(
            QStringLiteral("Send a test to my devices"), [this] { test(); }, this);
        buttons->addWidget(test_);
        buttons->addStretch(1);
        column->addLayout(buttons);

        show(ApnsInfo{});
        connect(&state_, &SettingsState::filled, this, &ApplePushCardWidget::fill);
        connect(&state_, &SettingsState::testingPushChanged, this,
                [this] { test_->setEnabled(!state_.testingPush()); });
        if (state_.hydrated()) fill();
        test_->setEnabled(!state_.testingPush());
    }

    ~ApplePushCardWidget() override { key_->clear(); }

private:
    void fill() {
        const auto& settings = state_.settings();
        if (settings && settings->apns) show(*settings->apns);
    }

    void show(const ApnsInfo& apns) {
        const bool configured = apns.configured.value_or(false);
        showSetUpLine(status_, applePushStatusLine(configured, apns.devices.value_or(0)), configured);
        team_->setText(apnsText(apns.team_id));
        keyId_->setText(apnsText(apns.key_id));
        bundle_->setText(apnsText(apns.bundle_id, "com.quorvel.app"));
        keyCaption_->setSourceText(apns.has_key.value_or(false)
                                       ? QStringLiteral("APNs key (.p8) \u2014 on file; paste a new one to replace it")
                                       : QStringLiteral("APNs key (.p8)"));
    }

    void save() {
        SettingsSaver::Words words;
        words.success = QStringLiteral("Apple Push settings saved");
        words.failurePrefix = QStringLiteral("Could not save Apple Push settings: ");
        saver_.savePatch(applePushPatch(team_->text().toStdString(), keyId_->text().toStdString(),
                                        bundle_->text().toStdString(), key_->text().toStdString()),
                         words, [this] {
                             key_->clear();
                             state_.reload();  // the status line and the key's caption follow the server
                         });
    }

    void test() {
        QPointer<SettingsSaver> saver(&saver_);
        state_.beginPushTest([saver](const QString& text, bool isError, double seconds) {
            if (saver) saver->toast(text, isError, seconds);
        });
    }

    SettingsState& state_;
    SettingsSaver& saver_;
    design::StyledLabel* status_;
    QLineEdit* team_;
    QLineEdit* keyId_;
    QLineEdit* bundle_;
    design::StyledLabel* keyCaption_;
    QLineEdit* key_;
    design::QVBtn* test_;
};

}  // namespace

QWidget* makeApplePushCard(SettingsCardContext& context, QWidget* parent) {
    return new ApplePushCardWidget(context, parent);
}

}  // namespace qv::app::pages::settings
