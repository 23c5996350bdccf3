#include "app/data/RawDataSheet.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "app/data/DataSheetTexts.h"
#include "app/design/Appearance.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/handback/WindowThread.h"
#include "app/kit/FailureNote.h"
#include "app/kit/PushButton.h"
#include "app/model/AppModel.h"
#include "app/model/ErrorText.h"
#include "app/services/FieldDataService.h"
#include "core/fields/RawJson.h"
#include "core/model/Car.h"

namespace qv::app::pages {
namespace {

constexpr QSize kRawDataSheetMinimumSize{560, 560};
constexpr int kRawDataSheetPadding = 14;

}  // namespace

RawDataSheet::RawDataSheet(AppModel& model, QWidget* parent)
    : DataSheetFrame(QString::fromStdString(rawSnapshotTitle(std::nullopt)), kRawDataSheetMinimumSize, parent),
      model_(model),
      loader_(this) {
    setObjectName(QStringLiteral("qv.data.raw"));
    auto* column = content();
    column->setContentsMargins(kRawDataSheetPadding, kRawDataSheetPadding, kRawDataSheetPadding, kRawDataSheetPadding);
    column->setSpacing(8);

    failure_ = new design::FailureNote(
        QStringLiteral("Couldn\u2019t load the snapshot"), [this] { load(); }, true, this);
    failure_->setObjectName(QStringLiteral("qv.data.raw.failure"));
    column->addWidget(failure_);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    reveal_ = new design::QVBtn(
        QStringLiteral("Show"), design::QVBtnKind::ghost, [this] { setRevealed(!revealed_); }, this);
    reveal_->setObjectName(QStringLiteral("qv.data.raw.reveal"));
    reveal_->setSmall(true);
    reveal_->setToolTip(QStringLiteral("Show the tokens, secrets and passwords in this snapshot"));
    bar->addWidget(reveal_, 0, Qt::AlignRight);
    column->addLayout(bar);

    spinner_ = dataLabel(
        QStringLiteral("Loading\u2026"), design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); },
        this);
    empty_ = dataLabel(
        QStringLiteral("No snapshot yet."), design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); },
        this);
    column->addWidget(spinner_, 1, Qt::AlignCenter);
    column->addWidget(empty_, 1, Qt::AlignCenter);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("qv.data.raw.text"));
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFrameShape(QFrame::NoFrame);
    text_->viewport()->setAutoFillBackground(false);
    text_->setStyleSheet(QStringLiteral("background: transparent;"));
    // Font and ink follow the appearance in force, also after a change while the sheet is open.
    const auto styleText = [this] {
        text_->setFont(design::themedFont(design::FontDesign::Monospaced, design::type::kCaption, QFont::Normal));
        QPalette colours = text_->palette();
        colours.setColor(QPalette::Text, design::subtitleInk().resolved());
        text_->setPalette(colours);
    };
    styleText();
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this, styleText);
    column->addWidget(text_, 1);

    render();
    load();
}

void RawDataSheet::load() {
    const auto car = model_.selectedCar();
    if (!car) {
        loading_ = false;
        render();
        return;
    }
    failure_->setReason({});
    loading_ = !raw_;
    render();
    const std::string vin = car->vin;
    QPointer<RawDataSheet> self(this);
    loader_.start(
        [vin, self] {
            return FieldDataService::loadSnapshot(vin, [self](const LatestRaw& raw) {
                handback::onWindowThread([self, raw] {
                    if (!self) return;
                    self->raw_ = raw;
                    self->render();
                });
            });
        },
        [this](const CachedLoad& outcome) {
            loading_ = false;
            if (outcome.error) failure_->setReason(QString::fromStdString(errorDescription(outcome.error, "")));
            render();
        },
        [this](std::exception_ptr error) {
            loading_ = false;
            failure_->setReason(QString::fromStdString(errorDescription(error, "")));
            render();
        });
}

void RawDataSheet::showSnapshot(const std::optional<LatestRaw>& raw) {
    loader_.cancel();
    raw_ = raw;
    loading_ = false;
    render();
}

void RawDataSheet::setRevealed(bool revealed) {
    revealed_ = revealed;
    render();
}

void RawDataSheet::render() {
    setTitle(QString::fromStdString(rawSnapshotTitle(raw_ ? raw_->vehicle_data_ts : std::nullopt)));
    const bool hasData = raw_ && raw_->vehicle_data;
    spinner_->setVisible(loading_);
    empty_->setVisible(!loading_ && !hasData);
    text_->setVisible(!loading_ && hasData);
    failure_->setVisible(!failure_->reason().isEmpty());
    const bool secrets = hasData && fields::holdsSecrets(*raw_->vehicle_data);
    reveal_->setVisible(!loading_ && secrets);
    reveal_->setText(revealed_ ? QStringLiteral("Hide") : QStringLiteral("Show"));
    if (hasData) {
        const auto text = QString::fromStdString(fields::prettyJsonText(raw_->vehicle_data, !revealed_));
        if (text_->toPlainText() != text) text_->setPlainText(text);
    }
}

QString RawDataSheet::shownText() const { return text_->isHidden() ? QString() : text_->toPlainText(); }
bool RawDataSheet::revealShown() const { return !reveal_->isHidden(); }
QString RawDataSheet::failureText() const {
    return failure_->isHidden() ? QString() : failure_->title() + QStringLiteral(": ") + failure_->reason();
}
bool RawDataSheet::emptyShown() const { return !empty_->isHidden(); }

}  // namespace qv::app::pages
