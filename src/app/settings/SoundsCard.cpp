#include "app/settings/SoundsCard.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/FormParts.h"
#include "app/kit/Segmented.h"
#include "app/services/notify/AlertSounds.h"
#include "app/settings/NotifyCardParts.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "app/settings/SoundChoices.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app::pages::settings {
namespace {

constexpr const char* kSoundStyleKey = "notify_sound";
constexpr const char* kSoundVolumeKey = "notify_volume";
constexpr double kSoundDimmedOpacity = 0.45;
constexpr qreal kSoundPlaySymbolSize = 20;
constexpr int kSoundGroupSpaceAbove = 4;
constexpr int kSoundGalleryRowSpacing = 10;

// One sound of the gallery: its label, then a play symbol; the whole row
// takes the click.
class SoundGalleryRow : public QAbstractButton {
public:
    SoundGalleryRow(const QString& label, QWidget* parent) : QAbstractButton(parent) {
        setText(label);
        setAccessibleName(QStringLiteral("Play ") + label);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, design::spacing::kTight, 0, design::spacing::kTight);
        row->setSpacing(kSoundGalleryRowSpacing);
        auto* text = design::plainTextLabel(
            label, design::type::kBody, QFont::Normal, [] { return design::titleInk(); }, this);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(text, 1);
        auto* play = new design::SymbolView(
            QStringLiteral("play.circle.fill"), kSoundPlaySymbolSize, [] { return design::accent().resolved(); }, this);
        play->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(play);
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

}  // namespace

SoundsCard::SoundsCard(SettingsCardContext& context, Play play, QWidget* parent)
    : QWidget(parent), context_(context), play_(std::move(play)) {
    setObjectName(QStringLiteral("qv.settings.sounds"));
    if (!play_) {
        // The player comes with the first sound asked for; one sound at a time.
        play_ = [this](const std::string& name, const std::string& volume) {
            if (!player_) player_ = std::make_unique<notify::SoundPlayer>(openBackend_);
            player_->preview(name, volume);
            showSoundProblem(player_->problem());
        };
    }
    // Until the settings load, the choices this device last mirrored.
    style_ = knownSoundStyle(prefs::get(prefs::notifySound));
    volumeValue_ = knownVolume(prefs::get(prefs::notifyVolume));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kCompact);

    sound_ = design::valuePicker(
        pickerItems(soundStyles()), QString::fromStdString(style_),
        [this](const QVariant& value) { soundChosen(value.toString().toStdString()); }, this);
    column->addWidget(design::formRow(QStringLiteral("Sound"), sound_, this));
    caption_ = cardCaption({}, this);
    column->addWidget(caption_);

    volumeRow_ = new QWidget(this);
    auto* volumeLine = new QHBoxLayout(volumeRow_);
    volumeLine->setContentsMargins(0, 0, 0, 0);
    volumeLine->setSpacing(design::spacing::kMedium);
    volumeLine->addWidget(design::plainTextLabel(
        QStringLiteral("Volume"), design::type::kBody, QFont::Normal, [] { return design::titleInk(); }, volumeRow_));
    volumeLine->addStretch(1);
    std::vector<design::Segment::Option> volumes;
    for (const auto& choice : volumeChoices())
        volumes.push_back({QString::fromUtf8(choice.value), QString::fromUtf8(choice.label)});
    volume_ = new design::Segment(std::move(volumes), false, volumeRow_);
    connect(volume_, &design::Segment::selectionWritten, this,
            [this](const QVariant& value) { volumeChosen(value.toString().toStdString()); });
    volumeLine->addWidget(volume_);
    auto* dim = new QGraphicsOpacityEffect(volumeRow_);
    dim->setOpacity(1.0);
    volumeRow_->setGraphicsEffect(dim);
    column->addWidget(volumeRow_);

    column->addWidget(cardCaption(QStringLiteral("The desktop plays notification sounds at its own volume \u2014 "
                                                 "Quorvel can't change that. Volume picks a softer or louder version "
                                                 "of Quorvel's sounds within it."),
                                  this));

    // Why a sound asked for could not play (the sound module missing).
    problem_ = design::plainTextLabel(
        {}, design::type::kFootnote, QFont::Normal, [] { return design::badInk(); }, this);
    problem_->setObjectName(QStringLiteral("qv.settings.sounds.problem"));
    problem_->setWordWrap(true);
    problem_->hide();
    column->addWidget(problem_);

    auto* toggle = new CardLink(QStringLiteral("Hear the sounds \u203a"), design::type::kFootnote, this);
    galleryToggle_ = toggle;
    column->addWidget(toggle, 0, Qt::AlignLeft);
    gallery_ = new QWidget(this);
    auto* gallery = new QVBoxLayout(gallery_);
    gallery->setContentsMargins(0, 0, 0, 0);
    gallery->setSpacing(0);
    for (const auto& group : notify::soundGallery()) {
        gallery->addSpacing(kSoundGroupSpaceAbove);
        gallery->addWidget(new design::SectionLabel(QString::fromUtf8(group.title), gallery_));
        for (const auto& entry : group.sounds) {
            auto* row = new SoundGalleryRow(QString::fromUtf8(entry.label), gallery_);
            connect(row, &QAbstractButton::clicked, this, [this, name = std::string(entry.name)] { preview(name); });
            gallery->addWidget(row);
        }
    }
    gallery_->hide();
    column->addWidget(gallery_);
    connect(toggle, &QAbstractButton::clicked, this, [this, toggle] {
        gallery_->setVisible(gallery_->isHidden());
        toggle->setText(gallery_->isHidden() ? QStringLiteral("Hear the sounds \u203a")
                                             : QStringLiteral("Hear the sounds \u2304"));
        toggle->updateGeometry();
    });

    connect(&context_.state, &SettingsState::filled, this, &SoundsCard::fill);
    if (context_.state.hydrated())
        fill();
    else
        showChoices();
}

SoundsCard::~SoundsCard() = default;

void SoundsCard::fill() {
    const auto& settings = context_.state.settings();
    if (!settings) return;
    style_ = knownSoundStyle(settings->notify_sound);
    volumeValue_ = knownVolume(settings->notify_volume);
    showChoices();
}

void SoundsCard::showChoices() {
    showChoice(sound_, style_);
    {
        const QSignalBlocker blocker(volume_);
        volume_->setSelection(QString::fromStdString(volumeValue_));
    }
    caption_->setSourceText(QString::fromStdString(soundCaption(style_)));
    const bool applies = volumeApplies(style_);
    volumeRow_->setEnabled(applies);
    static_cast<QGraphicsOpacityEffect*>(volumeRow_->graphicsEffect())->setOpacity(applies ? 1.0 : kSoundDimmedOpacity);
}

void SoundsCard::soundChosen(const std::string& style) {
    if (style == style_) return;
    if (!context_.saver.mayChange()) return showChoices();
    style_ = style;
    showChoices();
    context_.saver.savePatch({{kSoundStyleKey, JSONValue::string(style)}},
                             QString::fromStdString(soundSavedText(style)));
    if (volumeApplies(style)) play_(kChangeSound, volumeValue_);
}

void SoundsCard::volumeChosen(const std::string& volume) {
    if (volume == volumeValue_) return;
    if (!context_.saver.mayChange()) return showChoices();
    volumeValue_ = volume;
    context_.saver.savePatch({{kSoundVolumeKey, JSONValue::string(volume)}},
                             QString::fromStdString(volumeSavedText(volume)));
    play_(kChangeSound, volume);
}

void SoundsCard::preview(const std::string& name) { play_(name, previewVolume(style_, volumeValue_)); }

QString SoundsCard::caption() const { return caption_->sourceText(); }

void SoundsCard::useSoundBackend(notify::SoundPlayer::OpenBackend open) {
    openBackend_ = std::move(open);
    player_.reset();
}

void SoundsCard::showSoundProblem(const QString& why) {
    problem_->setText(why);
    problem_->setVisible(!why.isEmpty());
}

QString SoundsCard::soundProblem() const { return problem_->isHidden() ? QString() : problem_->text(); }

}  // namespace qv::app::pages::settings
