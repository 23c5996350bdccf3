#include "app/settings/SettingsSaver.h"

#include <QPointer>

#include "app/model/AccountSettings.h"
#include "app/model/AppModel.h"
#include "app/model/DelayClock.h"
#include "app/model/ErrorText.h"
#include "app/model/WriteOutcome.h"
#include "app/settings/SettingsState.h"

namespace qv::app::pages::settings {

SettingsSaver::SettingsSaver(SettingsState& state, DelayClock& clock, QObject* parent)
    : QObject(parent), state_(state), clock_(clock) {}

bool SettingsSaver::mayChange() {
    if (state_.hydrated()) return true;
    toast(QStringLiteral("Not saved \u2014 settings haven\u2019t loaded yet."), true);
    return false;
}

void SettingsSaver::savePatch(Patch patch, QString successText, std::function<void()> done,
                              std::function<void(QString error)> failed, TaskSettled settled) {
    Words words;
    words.success = std::move(successText);
    savePatch(std::move(patch), std::move(words), std::move(done), std::move(failed), std::move(settled));
}

void SettingsSaver::savePatch(Patch patch, Words words, std::function<void()> done,
                              std::function<void(QString error)> failed, TaskSettled settled) {
    QPointer<SettingsSaver> self(this);
    state_.model().account().save(
        std::move(patch), state_.lifetime(),
        [self, words, done = std::move(done)] {
            if (!self) return;
            if (!words.success.isEmpty()) self->toast(words.success, false, words.successSeconds);
            if (done) done();
        },
        [self, words, failed = std::move(failed)](std::exception_ptr error) {
            if (!self) return;
            self->toastError(words.failurePrefix, error);
            if (failed) failed(QString::fromStdString(WriteOutcome::of(error).text.sentence));
        },
        [self, settled = std::move(settled)] {
            if (self && settled) settled();
        });
}

void SettingsSaver::saveSoon(std::string key, JSONValue value, QString successText) {
    Words words;
    words.success = std::move(successText);
    saveSoon(std::move(key), std::move(value), std::move(words));
}

void SettingsSaver::saveSoon(std::string key, JSONValue value, Words words, std::function<void()> done) {
    waiting_[std::move(key)] = std::move(value);
    waitingWords_ = std::move(words);
    waitingDone_ = std::move(done);
    // Every change starts the pause again; what waits so far goes out together.
    if (pause_) clock_.cancel(*pause_);
    pause_ = clock_.after(kGatherSeconds, [this] {
        pause_.reset();
        sendWaiting();
    });
}

void SettingsSaver::sendWaiting() {
    if (waiting_.empty()) return;
    Patch sent = std::exchange(waiting_, {});
    QPointer<SettingsSaver> self(this);
    savePatch(sent, waitingWords_, waitingDone_, [self, sent](const QString&) {
        if (!self) return;
        // What failed waits for the next save, unless the member already
        // chose a newer value.
        for (const auto& [key, value] : sent) self->waiting_.try_emplace(key, value);
    });
}

void SettingsSaver::toast(const QString& text, bool isError, double seconds) {
    Notice notice;
    notice.kind = isError ? Notice::Kind::failure : Notice::Kind::info;
    notice.text = text.toStdString();
    notice.seconds = seconds;
    state_.model().postNotice(std::move(notice));
}

void SettingsSaver::toastError(const QString& prefix, std::exception_ptr error) {
    // An unknown outcome is no failure: the settings are read again once the
    // server answers.
    toast(QString::fromStdString(WriteOutcome::of(error).line(prefix.toStdString())), !outcomeUnknown(error));
}

}  // namespace qv::app::pages::settings
