// How the server streams the cars' signals: the mode for every car, the
// realtime limits of the live driving view, and each car's streaming state
// as the server reports it.

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/FormParts.h"
#include "app/kit/PushButton.h"
#include "app/kit/Segmented.h"
#include "app/kit/TextWell.h"
#include "app/settings/AdminCardParts.h"
#include "app/settings/AdminSettingsCards.h"
#include "app/settings/AdminSettingsTexts.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"
#include "app/settings/SettingsState.h"
#include "app/shared/FieldRules.h"
#include "core/text/Format.h"

namespace qv::app::pages::settings {
namespace {

constexpr int kDot = 8;
constexpr int kLimitFieldWidth = 70;
constexpr int kLimitFieldHeight = 28;

// The palette's green while a car streams, else the faint caption colour.
class StreamingDot : public QWidget {
public:
    StreamingDot(bool streaming, QWidget* parent) : QWidget(parent), streaming_(streaming) { setFixedSize(kDot, kDot); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush((streaming_ ? design::paletteGreen() : design::mutedInk()).resolved());
        painter.drawEllipse(rect());
    }

private:
    bool streaming_;
};

QWidget* streamingCarRow(const StreamingCar& car, const std::optional<std::map<std::string, double>>& profiles,
                         QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("qv.settings.streamingCar"));
    auto* lines = new QVBoxLayout(row);
    lines->setContentsMargins(0, 2, 0, 2);
    lines->setSpacing(design::spacing::kTight);
    const bool streaming = car.streaming.value_or(false);
    auto* first = new QHBoxLayout;
    first->setSpacing(design::spacing::kSmall);
    first->addWidget(new StreamingDot(streaming, row));
    first->addWidget(design::plainTextLabel(
        QString::fromStdString(car.name.value_or(car.vin)), design::type::kFootnote, QFont::DemiBold,
        [] { return design::titleInk(); }, row));
    first->addStretch(1);
    const QString profile = streaming ? QString::fromStdString(StreamingStatus::profileLabel(car.current, profiles))
                                      : QStringLiteral("not streaming");
    first->addWidget(design::plainTextLabel(
        profile, design::type::kCaption, QFont::Normal,
        [streaming] { return streaming ? design::titleInk() : design::idleGrey(); }, row));
    lines->addLayout(first);
    if (const auto pending = streamingPendingText(car, profiles))
        lines->addWidget(design::plainTextLabel(
            *pending, design::type::kEyebrow, QFont::Normal, [] { return design::accent(); }, row));
    if (const auto activity = streamingActivityText(car))
        lines->addWidget(design::plainTextLabel(
            *activity, design::type::kEyebrow, QFont::Normal, [] { return design::mutedInk(); }, row));
    return row;
}

class StreamingCardWidget : public QWidget {
public:
    StreamingCardWidget(SettingsCardContext& context, QWidget* parent)
        : QWidget(parent), state_(context.state), saver_(context.saver) {
        setObjectName(QStringLiteral("qv.settings.streaming"));
        auto* column = adminCardColumn(this);
        std::vector<design::Segment::Option> options;
        for (const auto& choice : streamingModeChoices()) options.push_back({QString(choice.key), choice.label});
        mode_ = new design::Segment(std::move(options), true, this);
        mode_->setAccessibleName(QStringLiteral("Mode"));
        column->addWidget(design::formRow(QStringLiteral("Mode"), mode_, this));
        description_ = adminCaption({}, this);
        column->addWidget(description_);
        connect(mode_, &design::Segment::selectionWritten, this,
                [this](const QVariant& value) { modeChosen(value.toString().toStdString()); });

        limit_ =
            limitField(QStringLiteral("Realtime sessions / member / week"), QStringLiteral("10"), column, &limitNote_);
        minutes_ =
            limitField(QStringLiteral("Realtime minutes / session"), QStringLiteral("15"), column, &minutesNote_);
        column->addWidget(adminCaption(QStringLiteral("0 means unlimited. Admins have no Realtime quota or duration "
                                                      "cap. Exiting fullscreen or losing the connection restores "
                                                      "normal streaming."),
                                       this));
        column->addWidget(adminButton(
                              QStringLiteral("Save Realtime limits"), [this] { saveLimits(); }, this),
                          0, Qt::AlignLeft);

        cars_ = new QVBoxLayout;
        cars_->setSpacing(design::spacing::kSmall);
        column->addLayout(cars_);

        showMode("adaptive");
        showLimits(10, 15);
        connect(&state_, &SettingsState::filled, this, &StreamingCardWidget::fill);
        connect(&state_, &SettingsState::streamingChanged, this, &StreamingCardWidget::showReport);
        if (state_.hydrated()) fill();
        showReport();
    }

private:
    QLineEdit* limitField(const QString& label, const QString& placeholder, QVBoxLayout* column,
                          design::StyledLabel** note) {
        auto* edit = new QLineEdit;
        edit->setPlaceholderText(placeholder);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setAccessibleName(label);
        auto* well = new design::TextWell(edit, nullptr, kLimitFieldHeight, this);
        well->setFixedWidth(kLimitFieldWidth + 2 * design::TextWell::kPadding);
        column->addWidget(design::formRow(label, well, this));
        *note = adminFieldNote(edit, column, this);
        (*note)->setAlignment(Qt::AlignRight);
        return edit;
    }

    void showMode(const std::string& mode) {
        mode_->setSelection(QString::fromStdString(mode));
        description_->setSourceText(streamingModeDescription(mode));
        shownMode_ = mode;
    }

    void showLimits(std::int64_t limit, std::int64_t minutes) {
        limit_->setText(QString::fromStdString(formatGroupedInteger(double(limit))));
        minutes_->setText(QString::fromStdString(formatGroupedInteger(double(minutes))));
    }

    void fill() {
        const auto& settings = state_.settings();
        if (!settings) return;
        showMode(settings->streaming_mode.value_or("adaptive"));
        showLimits(settings->realtime_limit_week.value_or(10), settings->realtime_minutes.value_or(15));
    }

    // The picker follows the mode the server reports; the car rows show the report.
    void showReport() {
        const auto& report = state_.streaming();
        if (report && report->mode && !report->mode->empty()) showMode(*report->mode);
        while (auto* item = cars_->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        if (report && report->cars && !report->cars->empty()) {
            for (const auto& car : *report->cars) cars_->addWidget(streamingCarRow(car, report->profiles, this));
            return;
        }
        auto* note = design::plainTextLabel(
            report ? QStringLiteral("No cars yet.") : QStringLiteral("Loading\u2026"), design::type::kFootnote,
            QFont::Normal, [] { return design::idleGrey(); }, this);
        note->setObjectName(QStringLiteral("qv.settings.streamingNote"));
        cars_->addWidget(note);
    }

    void modeChosen(const std::string& mode) {
        if (mode == shownMode_) return;
        if (!saver_.mayChange()) {
            showMode(shownMode_);
            return;
        }
        showMode(mode);
        SettingsSaver::Words words;
        words.success.clear();  // the toast waits for the report
        words.failurePrefix = QStringLiteral("Could not change streaming: ");
        saver_.savePatch({{"streaming_mode", JSONValue::string(mode)}}, words, [this, mode] {
            state_.reloadStreaming([this, mode] { saver_.toast(streamingSavedText(mode), false); });
        });
    }

    // Each box says why at once; nothing is sent while one refuses. A value
    // past the bounds is refused, not cut down: -5 saved as 0 would mean
    // unlimited.
    void saveLimits() {
        const auto limit = readWholeNumberBox(limit_, 0, kRealtimeLimitHighest);
        const auto minutes = readWholeNumberBox(minutes_, 0, kRealtimeMinutesHighest);
        const bool refused =
            showFieldProblem(limitNote_, limit.problem) | showFieldProblem(minutesNote_, minutes.problem);
        if (refused) return;
        // An empty box saves the default the placeholder shows.
        const auto savedLimit = limit.value.value_or(10);
        const auto savedMinutes = minutes.value.value_or(15);
        showLimits(savedLimit, savedMinutes);
        saver_.savePatch({{"realtime_limit_week", JSONValue::wholeNumber(savedLimit)},
                          {"realtime_minutes", JSONValue::wholeNumber(savedMinutes)}},
                         QStringLiteral("Realtime limits saved"));
    }

    SettingsState& state_;
    SettingsSaver& saver_;
    design::Segment* mode_;
    design::StyledLabel* description_;
    QLineEdit* limit_;
    design::StyledLabel* limitNote_ = nullptr;
    QLineEdit* minutes_;
    design::StyledLabel* minutesNote_ = nullptr;
    QVBoxLayout* cars_;
    std::string shownMode_;
};

}  // namespace

QWidget* makeStreamingCard(SettingsCardContext& context, QWidget* parent) {
    return new StreamingCardWidget(context, parent);
}

}  // namespace qv::app::pages::settings
