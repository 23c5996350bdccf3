// Readers and writers of the assistant's chat and provider records.

#include "core/model/AssistantChat.h"
#include "core/model/OnDemandReader.h"

namespace qv {

QV_RECORD_CODEC(AISource)
QV_RECORD_CODEC(AIDetail)
QV_RECORD_CODEC(AIConfirmation)
QV_RECORD_CODEC(AIChoice)
QV_RECORD_CODEC(AIStarters)
QV_RECORD_CODEC(AICard)
QV_RECORD_CODEC(AICardList)
QV_RECORD_CODEC(AIActionResult)
QV_RECORD_CODEC(AITurn)
QV_RECORD_CODEC(AIReply)
QV_RECORD_CODEC(AIChatRequest)
QV_RECORD_CODEC(AIActionBody)
QV_RECORD_CODEC(AIModelListRequest)
QV_RECORD_CODEC(AIModelList)
QV_RECORD_CODEC(XaiConnect)
QV_RECORD_CODEC(XaiPoll)
QV_RECORD_CODEC(SubscriptionLoginBody)

}  // namespace qv
