#include "app/drives/TripChanges.h"

#include <optional>
#include <utility>

#include "app/model/WriteOutcome.h"
#include "core/task/Cancellation.h"

namespace qv::app::pages {

TripChanges::TripChanges(AppModel& model, Hooks hooks, QObject* parent)
    : QObject(parent), model_(model), hooks_(std::move(hooks)) {}

void TripChanges::run(std::function<std::string()> work, std::function<void()> applied, TripChangeDone done) {
    ++running_;
    hooks_.changed();
    tasks_.start(
        // A cancellation nobody asked for (the session changed under the
        // request) still ends the change, without a message.
        [work = std::move(work)]() -> std::optional<std::string> {
            try {
                return work();
            } catch (const Cancelled&) {
                return std::nullopt;
            }
        },
        [this, applied = std::move(applied), done](const std::optional<std::string>& name) {
            if (!name) {
                --running_;
                hooks_.changed();
                if (done) done({});
                return;
            }
            if (applied) applied();
            // The change is in: the list shows it after a reload past the cache.
            hooks_.reload([this, done, name = *name] {
                --running_;
                hooks_.changed();
                if (done) done({true, name, {}});
            });
        },
        [this, done](std::exception_ptr error) {
            --running_;
            // The server may still make the change: the list, read again
            // once it answers, shows whether it did.
            const WriteOutcome outcome = settleWrite(
                model_, this, error, [this] { hooks_.reload({}); }, "The trip could not be changed.");
            const QString message = QString::fromStdString(outcome.text.sentence);
            hooks_.failed(message, outcome.unknown());
            if (done) done({false, {}, message});
        });
}

}  // namespace qv::app::pages
