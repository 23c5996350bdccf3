#pragma once
// The intents on the session bus: `com.quorvel.app.Intents` at
// /com/quorvel/app/Intents, registered by the running application. Each
// intent is a method that returns the sentence and the card (JSON; empty for
// commands); a failure is a D-Bus error whose message is the sentence.
// `CarsChanged` tells callers that the car list they may name has changed.
// Each call runs on the task pool and is answered later (a delayed reply); a
// confirmation is asked in the window and holds no thread while it is open.
// A question whose caller gave up (its reply deadline passed, or it left the
// bus) is taken down unanswered, so nothing is sent that the caller is not
// told of.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/kit/OutsideQuestions.h"
#include "app/model/Tasks.h"
#include "app/services/intents/Intents.h"
#include "core/model/Car.h"

namespace qv::app::intents {

inline constexpr const char* kBusName = "com.quorvel.app.Intents";
inline constexpr const char* kBusPath = "/com/quorvel/app/Intents";
inline constexpr const char* kBusInterface = "com.quorvel.app.Intents";

// Error names of the replies.
inline constexpr const char* kBusFailed = "com.quorvel.app.Intents.Error.Failed";
inline constexpr const char* kBusWhichCar = "com.quorvel.app.Intents.Error.WhichCar";
inline constexpr const char* kBusNeedsValue = "com.quorvel.app.Intents.Error.NeedsValue";
inline constexpr const char* kBusDeclined = "com.quorvel.app.Intents.Error.Declined";
inline constexpr const char* kBusInvalid = "com.quorvel.app.Intents.Error.InvalidArgs";
inline constexpr const char* kBusNoAnswer = "com.quorvel.app.Intents.Error.NoAnswer";

// How long a caller waits for a reply when it set no time-out of its own.
inline constexpr std::chrono::milliseconds kBusDefaultTimeout{25000};
// How long a question stays open from its call's arrival, as every question
// from outside the window. The service cannot know the caller's own time-out,
// so the bus's default stands for it; the question ends well before, so that
// a caller that waits the default always hears how it ended.
inline constexpr std::chrono::milliseconds kReplyDeadline = design::OutsideQuestions::kDeadline;
static_assert(kReplyDeadline < kBusDefaultTimeout);

class IntentBus : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.quorvel.app.Intents")
public:
    // Takes the question down unanswered.
    using Withdraw = std::function<void()>;
    // Shows the question on the main thread and calls `answer` at most once
    // (an answer after the question was withdrawn is ignored).
    using Asker = std::function<Withdraw(const Confirmation& confirmation, std::function<void(bool)> answer)>;

    explicit IntentBus(QObject* parent = nullptr);
    ~IntentBus() override;

    void setAsker(Asker asker) { asker_ = std::move(asker); }
    // From a call's arrival to the moment its open question is dropped.
    void setReplyDeadline(std::chrono::milliseconds deadline) { replyDeadline_ = deadline; }
    // Questions shown and not yet answered or dropped.
    int openQuestions() const;
    // Takes the name and the object on `bus`; false when another holds them.
    bool registerOn(QDBusConnection bus);

    // The application's car list; `CarsChanged` only when it differs from the last.
    void setCars(const std::vector<Vehicle>& vehicles);

public slots:
    Q_SCRIPTABLE QString CarStatus(const QString& car, QString& card);
    Q_SCRIPTABLE QString ChargingStatus(const QString& car, QString& card);
    // `url`: the map link of the car's position; empty when none was reported.
    Q_SCRIPTABLE QString CarLocation(const QString& car, QString& card, QString& url);
    Q_SCRIPTABLE QString LockStatus(const QString& car, QString& card);
    Q_SCRIPTABLE QString TyrePressure(const QString& car, QString& card);
    Q_SCRIPTABLE QString LockCar(const QString& car);
    Q_SCRIPTABLE QString UnlockCar(const QString& car);
    Q_SCRIPTABLE QString WakeCar(const QString& car);
    // `power` "on" or "off" (empty: on); `temperature` in the member's unit, NaN for none.
    Q_SCRIPTABLE QString Climate(const QString& car, const QString& power, double temperature);
    Q_SCRIPTABLE QString ChargingControl(const QString& car, const QString& action);
    Q_SCRIPTABLE QString SetChargeLimit(const QString& car, int percent);
    Q_SCRIPTABLE QString ChargePort(const QString& car, const QString& action);
    Q_SCRIPTABLE QString CarSignal(const QString& car, const QString& signal);
    Q_SCRIPTABLE QString Trunk(const QString& car, const QString& which);
    Q_SCRIPTABLE QString Sentry(const QString& car, const QString& power);
    Q_SCRIPTABLE QString Windows(const QString& car, const QString& action);
    // The cars a caller may name, as "VIN\tname" lines' parts: VINs and names.
    Q_SCRIPTABLE QStringList Cars();

signals:
    // The new car signature ("vin=name|…").
    Q_SCRIPTABLE void CarsChanged(const QString& signature);

private:
    struct Call;
    QString perform(IntentRequest request, const QString& car, const QString& choice = {});
    void watchCaller(const std::shared_ptr<Call>& call);
    void ask(const std::shared_ptr<Call>& call, IntentStep step);
    void answered(const std::shared_ptr<Call>& call, bool yes);
    enum class GaveUp { deadline, callerLeft, closing };
    void giveUp(const std::shared_ptr<Call>& call, GaveUp why);
    void reply(const std::shared_ptr<Call>& call, const QDBusMessage& message);

    Asker asker_;
    std::chrono::milliseconds replyDeadline_ = kReplyDeadline;
    std::optional<std::string> signature_;
    std::vector<std::shared_ptr<Call>> calls_;  // waiting for their replies
    TaskGroup work_{this};
};

}  // namespace qv::app::intents
