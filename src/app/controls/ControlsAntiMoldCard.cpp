#include "app/controls/ControlsAntiMoldCard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/controls/ControlTexts.h"
#include "app/controls/ShownKey.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"

namespace qv::app::pages {

namespace {
namespace type = design::type;
}  // namespace

ControlsAntiMoldCard::ControlsAntiMoldCard(const Inputs& inputs, QWidget* parent)
    : ControlsCard(QStringLiteral("Anti Mold"), parent) {
    const AntiMoldSummary* summary = inputs.summary ? &*inputs.summary : nullptr;
    const auto minutes = inputs.minutes;
    auto* card = this;
    card->setObjectName(QStringLiteral("antimold"));
    auto* row = new QHBoxLayout;
    const AntiMoldTexts texts = antiMoldCardTexts(minutes, summary);
    row->addWidget(
        textLabel(
            QString::fromStdString(texts.status), type::kNote, QFont::Normal, [] { return design::idleGrey(); }, card),
        1);
    auto* runStop = new design::QVBtn(minutes ? QStringLiteral("Stop") : QStringLiteral("Run"),
                                      minutes ? design::QVBtnKind::plain : design::QVBtnKind::primary);
    runStop->setObjectName(QStringLiteral("qv.antiMoldRun"));
    runStop->setActionEnabled(!inputs.busy);
    runStop->setAction([this, running = minutes.has_value()] { emit runOrStopTapped(running); });
    row->addWidget(runStop);
    auto* settings = new design::GhostButton(QString(), QStringLiteral("gearshape"));
    settings->setAccessibleName(QStringLiteral("Anti Mold settings"));
    settings->setToolTip(
        design::plainToolTip(QStringLiteral("Anti Mold settings \u2014 when it runs, for how long, which air")));
    connect(settings, &QAbstractButton::clicked, this, &ControlsAntiMoldCard::settingsRequested);
    row->addWidget(settings);
    card->column()->addLayout(row);
}

std::string ControlsAntiMoldCard::shown(const Inputs& inputs) {
    ShownKey key;
    key << antiMoldCardTexts(inputs.minutes, inputs.summary ? &*inputs.summary : nullptr).status
        << inputs.minutes.has_value() << inputs.busy;
    return key.text();
}

}  // namespace qv::app::pages
