// Answers to snooze requests that come back in any order: a request the
// server may not have seen when it answered always stands over the answer.

#include <gtest/gtest.h>

#include "app/model/SnoozeLedger.h"

namespace qv::app::test {
namespace {

TEST(SnoozeLedgerTest, ALaterRequestStandsOverAnEarlierAnswer) {
    SnoozeLedger ledger;
    const auto nova = ledger.begin("NOVA", 100);
    const auto comet = ledger.begin("COMET", 200);
    // The server took Comet first: its answer knows both, Nova's only Nova.
    EXPECT_EQ(ledger.merge(comet, {{"NOVA", 100}, {"COMET", 200}}),
              (SnoozeLedger::Snoozes{{"NOVA", 100}, {"COMET", 200}}));
    EXPECT_EQ(ledger.merge(nova, {{"NOVA", 100}}), (SnoozeLedger::Snoozes{{"NOVA", 100}, {"COMET", 200}}));

    // A resume after a snooze of the same car: the snooze's late answer does not bring it back.
    const auto resume = ledger.begin("NOVA", 0);
    EXPECT_EQ(ledger.merge(nova, {{"NOVA", 100}, {"COMET", 200}}), (SnoozeLedger::Snoozes{{"COMET", 200}}));
    EXPECT_EQ(ledger.merge(resume, {{"COMET", 200}, {"NOVA", 0}}),
              (SnoozeLedger::Snoozes{{"COMET", 200}, {"NOVA", 0}}));

    // A failed request no longer counts; the server's word stands.
    const auto failed = ledger.begin("COMET", 0);
    ledger.fail(failed);
    EXPECT_EQ(ledger.merge(comet, {{"COMET", 200}}), (SnoozeLedger::Snoozes{{"COMET", 200}}));
}

// Two snoozes sent together, the server takes the second first, and the
// answers come back the other way round: the late answer, which never knew
// of the first snooze, does not drop it.
TEST(SnoozeLedgerTest, ASnoozeSentBesideAnotherSurvivesAnAnswerThatNeverKnewIt) {
    SnoozeLedger ledger;
    const auto nova = ledger.begin("NOVA", 100);
    const auto comet = ledger.begin("COMET", 200);
    EXPECT_EQ(ledger.merge(nova, {{"NOVA", 100}, {"COMET", 200}}),
              (SnoozeLedger::Snoozes{{"NOVA", 100}, {"COMET", 200}}));
    EXPECT_EQ(ledger.merge(comet, {{"COMET", 200}}), (SnoozeLedger::Snoozes{{"NOVA", 100}, {"COMET", 200}}));

    // Once answered, a request no longer stands over what the server says
    // later: a resume made elsewhere in the meantime counts.
    const auto later = ledger.begin("COMET", 300);
    EXPECT_EQ(ledger.merge(later, {{"COMET", 300}}), (SnoozeLedger::Snoozes{{"COMET", 300}}));
}

}  // namespace
}  // namespace qv::app::test
