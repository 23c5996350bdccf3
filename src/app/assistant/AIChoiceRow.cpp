#include "app/assistant/AIChoiceRow.h"

#include <QPointer>

#include "app/assistant/AssistantChipLooks.h"
#include "app/kit/FlowLayout.h"
#include "app/services/assistant/AIAnalyst.h"

namespace qv::app::pages::assistant {
namespace {
constexpr double kChoiceGap = 6;
}

QString choiceAccessibleName(const AIChoice& choice) {
    QString name = QString::fromStdString(choice.label);
    if (choice.detail) name += QStringLiteral(", ") + QString::fromStdString(*choice.detail);
    return name;
}

AIChoiceRow::AIChoiceRow(AIAnalyst& analyst, const std::vector<AIChoice>& choices, QWidget* parent) : QWidget(parent) {
    auto* flow = new design::FlowLayout(this, {kChoiceGap, kChoiceGap, design::FlowAlignment::Top});
    flow->setContentsMargins(0, 0, 0, 0);
    for (const AIChoice& choice : choices) {
        const bool car = choice.kind && *choice.kind == "car";
        const QString detail = car && choice.detail ? QString::fromStdString(*choice.detail) : QString();
        auto* chip = new AssistantChip(QString::fromStdString(choice.label), choiceLook(car, detail), this);
        chip->setAccessibleName(choiceAccessibleName(choice));
        QPointer<AIAnalyst> target(&analyst);
        connect(chip, &QAbstractButton::clicked, this, [target, choice] {
            if (target) target->sendChoice(choice);
        });
        flow->addWidget(chip);
    }
}

}  // namespace qv::app::pages::assistant
