#pragma once
// The looks of the assistant's chips, by use.

#include "app/assistant/AssistantChip.h"

namespace qv::app::pages::assistant {

AssistantChip::Look sourceChipLook();
// A suggested reply; `car` with its detail for a car to pick.
AssistantChip::Look choiceLook(bool car, const QString& detail);
AssistantChip::Look confirmLook(bool danger);
AssistantChip::Look cancelLook();
AssistantChip::Look headerChipLook();
AssistantChip::Look sendLook();

// "[2] Charging guide".
QString sourceChipText(int index, const QString& text);

}  // namespace qv::app::pages::assistant
