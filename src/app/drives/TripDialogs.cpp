#include "app/drives/TripDialogs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/drives/DrivesLook.h"
#include "app/kit/PushButton.h"
#include "app/kit/SheetLayer.h"
#include "app/kit/TextWell.h"

namespace qv::app::pages {

namespace {
constexpr int kTripDialogsPadding = 20;
constexpr int kTripDialogsSpacing = 12;
constexpr int kWidth = 380;
constexpr int kFieldHeight = 40;
}  // namespace

TripQuestion::TripQuestion(Spec spec, QWidget* parent) : design::SheetSurface(parent) {
    setObjectName(QStringLiteral("qv.drives.question"));
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kTripDialogsPadding, kTripDialogsPadding, kTripDialogsPadding, kTripDialogsPadding);
    column->setSpacing(kTripDialogsSpacing);
    auto* title = drivesLabel(
        spec.title, design::type::kHeadline, QFont::DemiBold, [] { return design::titleInk(); }, this);
    title->setObjectName(QStringLiteral("qv.drives.question.title"));
    title->setWordWrap(true);
    column->addWidget(title);
    if (!spec.message.isEmpty()) {
        auto* message = drivesLabel(
            spec.message, design::type::kFootnote, QFont::Normal, [] { return design::subtitleInk(); }, this);
        message->setObjectName(QStringLiteral("qv.drives.question.message"));
        message->setWordWrap(true);
        column->addWidget(message);
    }
    if (spec.field) {
        field_ = new QLineEdit;
        field_->setObjectName(QStringLiteral("trip-name-field"));
        field_->setPlaceholderText(*spec.field);
        field_->setText(spec.fieldText);
        column->addWidget(new design::TextWell(field_, nullptr, kFieldHeight, this));
        connect(field_, &QLineEdit::returnPressed, this, &TripQuestion::confirmed);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    if (spec.offersCancel)
        buttons->addWidget(new design::QVBtn(
            QStringLiteral("Cancel"), design::QVBtnKind::plain, [this] { emit cancelled(); }, this));
    auto* confirm = new design::QVBtn(
        spec.confirm, spec.offersCancel ? design::QVBtnKind::primary : design::QVBtnKind::plain,
        [this] { emit confirmed(); }, this);
    confirm->setObjectName(QStringLiteral("qv.drives.question.confirm"));
    buttons->addWidget(confirm);
    column->addLayout(buttons);
}

QString TripQuestion::fieldText() const { return field_ ? field_->text() : QString(); }

TripQuestion::Spec TripQuestion::naming(const std::optional<std::string>& name) {
    Spec spec;
    spec.title = name ? QStringLiteral("Rename this trip") : QStringLiteral("Name this trip");
    spec.message = QStringLiteral("Leave it empty and the trip goes by where it went.");
    spec.field = QStringLiteral("Name");
    spec.fieldText = QString::fromStdString(name.value_or(""));
    spec.confirm = QStringLiteral("Save");
    return spec;
}

TripQuestion* TripQuestion::ask(QWidget* page, Spec spec, std::function<void(const QString&)> confirmed) {
    auto* question = new TripQuestion(std::move(spec));
    auto* layer = new design::SheetLayer(page, question);
    if (question->field()) layer->setInitialFocus(question->field());
    connect(question, &TripQuestion::confirmed, layer, [question, layer, confirmed] {
        const QString text = question->fieldText();
        layer->close();
        if (confirmed) confirmed(text);
    });
    connect(question, &TripQuestion::cancelled, layer, &design::SheetLayer::close);
    connect(layer, &design::SheetLayer::dismissRequested, layer, &design::SheetLayer::close);
    layer->present();
    return question;
}

}  // namespace qv::app::pages
