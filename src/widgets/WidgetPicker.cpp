#include "WidgetPicker.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"
#include "app/kit/Sheet.h"

using qv::app::widgets::WidgetKind;

namespace {

constexpr int kWidth = 400;
constexpr int kPadding = 16;

struct Offer {
    WidgetKind kind;
    bool medium;
    const char* title;
    const char* description;
};

constexpr Offer kOffers[] = {
    {WidgetKind::battery, false, "Car \u00b7 Small",
     "Battery, state and the car itself \u2014 pick the car, theme and buttons per widget."},
    {WidgetKind::battery, true, "Car \u00b7 Medium",
     "Battery, state and the car itself \u2014 pick the car, theme and buttons per widget."},
    {WidgetKind::controls, false, "Car & Controls",
     "The whole car on one card \u2014 state, battery and quick commands. Choose the buttons in Edit Widget."},
};

qv::design::StyledLabel* wrapped(const QString& text, qreal size, QFont::Weight weight,
                                 qv::design::StyledLabel::ColorSource ink, QWidget* parent) {
    auto* label = qv::design::plainTextLabel(text, size, weight, std::move(ink), parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

WidgetPicker::WidgetPicker(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("qv.widgets.picker"));
    setWindowTitle(QStringLiteral("Add Widget"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new qv::design::SheetSurface(this);
    panel_ = panel;
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(qv::design::spacing::kMedium);

    auto* header = new QHBoxLayout;
    header->addWidget(wrapped(
                          QStringLiteral("Add a widget to your desktop"), qv::design::type::kHeadline, QFont::DemiBold,
                          [] { return qv::design::titleInk(); }, panel),
                      1);
    auto* close = new qv::design::QVBtn(
        QStringLiteral("Not Now"), qv::design::QVBtnKind::plain, [this] { reject(); }, panel);
    close->setSmall(true);
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addWidget(wrapped(
        QStringLiteral("No widget is on your desktop yet. Add one here; later, right-click a widget to edit, "
                       "resize or remove it, or add more from it or from Quorvel's settings."),
        qv::design::type::kFootnote, QFont::Normal, [] { return qv::design::subtitleInk(); }, panel));

    for (const Offer& offer : kOffers) {
        auto* row = new QHBoxLayout;
        row->setSpacing(qv::design::spacing::kMedium);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(qv::design::spacing::kTight);
        texts->addWidget(wrapped(
            QString::fromUtf8(offer.title), qv::design::type::kBody, QFont::DemiBold,
            [] { return qv::design::titleInk(); }, panel));
        texts->addWidget(wrapped(
            QString::fromUtf8(offer.description), qv::design::type::kFootnote, QFont::Normal,
            [] { return qv::design::subtitleInk(); }, panel));
        row->addLayout(texts, 1);
        auto* add = new qv::design::QVBtn(
            QStringLiteral("Add"), qv::design::QVBtnKind::primary,
            [this, offer] {
                emit chosen(offer.kind, offer.medium);
                accept();
            },
            panel);
        add->setSmall(true);
        add->setAccessibleName(QStringLiteral("Add ") + QString::fromUtf8(offer.title));
        row->addWidget(add, 0, Qt::AlignVCenter);
        column->addLayout(row);
    }
}

void WidgetPicker::showEvent(QShowEvent* event) {
    // As tall as its wrapped lines at its width, in the type shown now.
    setFixedSize(kWidth, panel_->heightForWidth(kWidth));
    QDialog::showEvent(event);
}
