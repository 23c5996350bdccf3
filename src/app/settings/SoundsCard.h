#pragma once
// "Notification sounds": how alert notifications sound (the style, with what
// it means) and how loud the application's own sounds play, saved at once,
// and a gallery in which every alert sound can be heard.

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/services/notify/AlertSounds.h"

class QAbstractButton;
class QLabel;

namespace qv::design {
class PopUpButton;
class Segment;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages::settings {

struct SettingsCardContext;

class SoundsCard : public QWidget {
    Q_OBJECT
public:
    // Plays one alert sound at a volume; tests hand in one that listens.
    using Play = std::function<void(const std::string& name, const std::string& volume)>;

    SoundsCard(SettingsCardContext& context, Play play = {}, QWidget* parent = nullptr);
    ~SoundsCard() override;

    void soundChosen(const std::string& style);
    void volumeChosen(const std::string& volume);
    void preview(const std::string& name);

    design::PopUpButton* soundPicker() const { return sound_; }
    design::Segment* volumeControl() const { return volume_; }
    QWidget* volumeRow() const { return volumeRow_; }
    QString caption() const;
    QAbstractButton* galleryToggle() const { return galleryToggle_; }
    // Where the card's own player plays (tests hand in one that fails).
    void useSoundBackend(notify::SoundPlayer::OpenBackend open);
    // The note under the choices: why the last sound asked for did not play.
    void showSoundProblem(const QString& why);
    QString soundProblem() const;
    QWidget* gallery() const { return gallery_; }

private:
    void fill();
    void showChoices();

    SettingsCardContext& context_;
    Play play_;
    notify::SoundPlayer::OpenBackend openBackend_ = soundBackend;
    std::unique_ptr<notify::SoundPlayer> player_;
    QLabel* problem_;
    design::PopUpButton* sound_;
    design::StyledLabel* caption_;
    QWidget* volumeRow_;
    design::Segment* volume_;
    QAbstractButton* galleryToggle_;
    QWidget* gallery_;
    std::string style_;
    std::string volumeValue_;
};

}  // namespace qv::app::pages::settings
