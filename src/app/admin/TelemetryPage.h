#pragma once
// "Live telemetry": the server's receiver of the cars' push channel (its
// switch and state), the streaming host name and public port the cars are
// told, each car's streaming with Enable or Disable, and a billable check
// of the configurations with Tesla. Every action ends with a fresh status.
// The actions run in the model's group: one leaving the page still reaches
// the server, and its outcome is a notice where the member is then.

#include <QPointer>
#include <QTimer>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/admin/ActionGate.h"
#include "app/admin/OperationsLook.h"
#include "app/kit/AlertSheet.h"
#include "app/model/Tasks.h"
#include "app/shared/AdminPageFrame.h"
#include "core/model/Telemetry.h"

class QLineEdit;
class QVBoxLayout;

namespace qv::design {
class QuorvelToggle;
class QVBadge;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages {

class TelemetryPage : public AdminPageFrame {
    Q_OBJECT
public:
    static constexpr AdminPageName kName{"Live telemetry", "waveform.path"};

    explicit TelemetryPage(PageContext& context, QWidget* parent = nullptr);

    void load(std::function<void()> done = {}) override;
    // What a load brought, or why it failed.
    void apply(const TelemetryStatus& status);
    void loadFailed(const QString& reason);
    void setReceiver(bool on);
    void saveHostname();
    void enableStreaming(const std::string& vin);
    void disableStreaming(const std::string& vin);
    // Asks first: one billable call per car.
    void askCheckWithTesla();
    void checkWithTesla();

    const std::optional<TelemetryStatus>& status() const { return status_; }
    // An action (and the status read after it) is running, started here or
    // from an earlier visit to the page.
    bool busy() const;
    QString note() const { return note_; }
    bool noteBad() const { return noteBad_; }
    QString portNote() const;
    QString hostNote() const;
    QLineEdit* hostnameField() const { return hostname_; }
    QLineEdit* portField() const { return port_; }
    design::QuorvelToggle* receiverToggle() const { return receiver_; }
    design::QVBadge* receiverBadge() const { return badge_; }
    design::AlertSheet* confirmation() const { return confirm_; }

    // What an action ended with: its note, and the error behind a failed one
    // (which tells whether the server may still carry it out).
    struct ActionNote {
        QString text;
        bool bad = false;
        std::exception_ptr failure;
    };

private:
    // Runs `action` on a worker, keeps its outcome as the note, then loads;
    // away from the page, a failed one is the notice `failedText` with the
    // note, a successful one `doneText` (the note itself when empty): on
    // another page "this car" would name no car.
    void runThenReload(std::string failedText, std::function<ActionNote()> action, std::string doneText = {});
    // The car's name as its row shows it.
    std::string carTitle(const std::string& vin) const;
    // `unanswered`: the note says the server gave no answer, which the next
    // status that comes disproves. The note stands beside `control`.
    void setNote(const QString& note, bool bad, bool unanswered = false, std::string control = {});
    design::StyledLabel* noteLine() const;
    void rebuild();
    void rebuildCars();
    // Each car's stream badge as of now, and the clock set for the moment the
    // next one changes: an age moves on, and live turns into "last data",
    // though no status comes.
    void showStreamAges();

    std::optional<TelemetryStatus> status_;
    bool hydrated_ = false;
    QString note_;
    bool noteBad_ = false;
    bool noteUnanswered_ = false;
    std::string noteControl_;  // where the note stands: the control of its action
    TaskRunner loader_{this};
    ActionGate* gate_ = nullptr;  // the page's one action at a time, which outlives it
    std::string nextControl_;     // the button of the action runThenReload starts next

    QVBoxLayout* receiverRows_ = nullptr;
    design::QuorvelToggle* receiver_ = nullptr;
    design::QVBadge* badge_ = nullptr;
    design::StyledLabel* receiverFooter_ = nullptr;
    QLineEdit* hostname_ = nullptr;
    QLineEdit* port_ = nullptr;
    design::StyledLabel* portNote_ = nullptr;
    design::StyledLabel* hostNote_ = nullptr;
    QVBoxLayout* carsColumn_ = nullptr;
    std::vector<QPointer<design::QVBadge>> streamBadges_;  // one per car of the status, in its order
    QTimer streamClock_;
    QWidget* carsCard_ = nullptr;
    design::StyledLabel* skipFooter_ = nullptr;
    QVBoxLayout* saveRows_ = nullptr;   // the note of a save, under "Save"
    QVBoxLayout* checkRows_ = nullptr;  // the note of the check with Tesla, under its button
    QPointer<design::AlertSheet> confirm_;
};

}  // namespace qv::app::pages
