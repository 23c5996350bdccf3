#include "app/controls/ControlsMediaCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "app/controls/ControlTexts.h"
#include "app/controls/ShownKey.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/StatRows.h"
#include "app/kit/ValueSlider.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {
namespace type = design::type;
constexpr int kMediaPositionGap = 8;
constexpr qreal kMediaBarHeight = 4;
}  // namespace

ControlsMediaCard::ControlsMediaCard(const Inputs& inputs, QWidget* parent)
    : ControlsCard(QStringLiteral("Media"), parent) {
    const Latest* values = inputs.values;
    auto* card = this;
    const auto title = values ? values->string("MediaNowPlayingTitle") : std::nullopt;
    const bool playing = isMediaPlaying(values);
    const bool hasTitle = title && !title->empty();
    card->column()->addWidget(textLabel(
        QString::fromStdString(hasTitle  ? *title
                               : playing ? "Playing"
                                         : "Nothing playing"),
        type::kFootnote, QFont::DemiBold, [hasTitle] { return hasTitle ? design::titleInk() : design::idleGrey(); },
        card));
    if (const auto subtitle = nowPlayingSubtitle(values))
        card->column()->addWidget(textLabel(
            QString::fromStdString(*subtitle), type::kCaption, QFont::Normal, [] { return design::idleGrey(); }, card));
    // Where the track stands: a bar and its time, only for a known length.
    if (const auto duration = values ? values->number("MediaDurationMs") : std::nullopt; duration && *duration > 0) {
        // The bar stops at the end; the time says what the car reports, also
        // past a length that the car got wrong.
        const double elapsed = values->number("MediaElapsedMs").value_or(0);
        auto* position = new QHBoxLayout;
        position->setSpacing(kMediaPositionGap);
        auto* bar = new design::Bar(std::clamp(elapsed / *duration, 0.0, 1.0), design::accent(), kMediaBarHeight, card);
        bar->setObjectName(QStringLiteral("qv.mediaPosition"));
        position->addWidget(bar, 1);
        position->addWidget(textLabel(
            QString::fromStdString(mediaTimeText(elapsed) + " / " + mediaTimeText(*duration)), type::kCaption,
            QFont::Normal, [] { return design::mutedInk(); }, card));
        card->column()->addLayout(position);
    }
    if (!mediaControlsEnabled(values, inputs.mayCommand)) return;
    auto* transport = new QHBoxLayout;
    transport->setSpacing(design::spacing::kCompact);
    struct Button {
        const char* symbol;
        int circle;
        qreal icon;
        std::string command, label;
    };
    const Button buttons[] = {
        {"star.fill", 34, 12, "media_prev_fav", "Previous favourite"},
        {"backward.end.fill", 40, 15, "media_prev_track", "Previous track"},
        {playing ? "pause.fill" : "play.fill", 48, 20, "media_toggle_playback", playing ? "Pause" : "Play"},
        {"forward.end.fill", 40, 15, "media_next_track", "Next track"},
        {"star.fill", 34, 12, "media_next_fav", "Next favourite"},
    };
    const auto addButton = [this, card, busy = inputs.busy](QHBoxLayout* row, const Button& b) {
        auto* button = new RoundSymbolButton(QString::fromLatin1(b.symbol), b.circle, b.icon, card);
        button->setAccessibleName(QString::fromStdString(b.label));
        button->setObjectName(QString::fromStdString("qv." + b.command));
        button->setEnabled(!busy);
        connect(button, &QAbstractButton::clicked, this,
                [this, command = b.command, label = b.label] { emit sendRequested(command, label, {}); });
        row->addWidget(button);
    };
    // The buttons sit at the left, under the title and the track.
    for (const Button& b : buttons) addButton(transport, b);
    transport->addStretch(1);
    card->column()->addLayout(transport);

    // Volume: the buttons step it on the car; the slider sends once when let go.
    auto* volumeRow = new QHBoxLayout;
    volumeRow->setSpacing(design::spacing::kCompact);
    addButton(volumeRow, {"speaker.minus.fill", 34, 12, "media_volume_down", "Volume down"});
    const double most = volumeMax(values);
    auto* slider = new design::ValueSlider(0, most, 0.5, card);
    slider->setObjectName(QStringLiteral("qv.volume"));
    slider->setAccessibleName(QStringLiteral("Volume"));
    slider->setValue(std::min(inputs.volume, most));
    connect(slider, &design::ValueSlider::valueChanged, this, [this](double volume) { emit volumeMoved(volume); });
    connect(slider, &design::ValueSlider::released, this, [this](double volume) {
        emit volumeMoved(volume);
        emit sendRequested("adjust_volume", "Volume " + formatNumber(volume), {{"volume", JSONValue::number(volume)}});
    });
    volumeRow->addWidget(slider, 1);
    addButton(volumeRow, {"speaker.plus.fill", 34, 12, "media_volume_up", "Volume up"});
    const double carVolume = values ? values->number("MediaAudioVolume").value_or(inputs.volume) : inputs.volume;
    volumeRow->addWidget(textLabel(
        QString::fromStdString(formatNumber(carVolume) + " / " + formatNumber(most)), type::kCaption, QFont::Normal,
        [] { return design::idleGrey(); }, card));
    card->column()->addLayout(volumeRow);
}

std::string ControlsMediaCard::shown(const Inputs& inputs) {
    const Latest* values = inputs.values;
    ShownKey key;
    key << (values ? values->string("MediaNowPlayingTitle") : std::nullopt) << nowPlayingSubtitle(values)
        << isMediaPlaying(values) << (values ? values->number("MediaDurationMs") : std::nullopt)
        << (values ? values->number("MediaElapsedMs") : std::nullopt) << mediaControlsEnabled(values, inputs.mayCommand)
        << inputs.busy << inputs.volume << volumeMax(values)
        << (values ? values->number("MediaAudioVolume") : std::nullopt);
    return key.text();
}

}  // namespace qv::app::pages
