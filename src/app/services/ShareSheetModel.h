#pragma once
// One car's sharing as its share sheet shows and changes it: the accounts and
// links last loaded, the two forms' choices, the one action that may run at a
// time, and the status note.
//
// Every change is one request followed by a reload of the car's sharing (and
// of the car list); an action asked for while another runs is dropped. A
// change runs to its end when the sheet closes, and its outcome then shows
// as a notice. Each
// note shows for 4 s; a note's timer clears only its own note, so a newer
// note keeps its full time.

#include <QObject>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "app/model/DelayClock.h"
#include "app/model/Tasks.h"
#include "core/model/Car.h"
#include "core/model/Share.h"

namespace qv::app {

class AppModel;

class ShareSheetModel : public QObject {
    Q_OBJECT
public:
    static constexpr double kNoteSeconds = 4;

    ShareSheetModel(AppModel& model, std::string vin, QObject* parent = nullptr);

    void setClock(DelayClock& clock) { clock_ = &clock; }

    const std::string& vin() const { return vin_; }
    const std::optional<ShareInfo>& info() const { return info_; }
    // An action of this car's sheet runs (with the read after it), also one
    // that an earlier sheet started.
    bool busy() const;
    const std::optional<std::string>& note() const { return note_; }
    bool noteIsError() const { return noteIsError_; }
    bool loadFailed() const { return loadFailed_; }

    // Reads the car's sharing; a failure leaves no sharing and says so.
    void load();
    // Shows an answer as a load brings it (pictures, tests).
    void present(std::optional<ShareInfo> info);

    // The share form: the address as typed (trimmed of spaces and tabs).
    void shareWithAccount(const std::string& email, const std::string& level);
    void stopSharing(const ShareAccessEntry& entry);
    void createLink(std::int64_t days, const std::string& level, bool claimable);
    void deleteLink(const ShareLinkEntry& entry);

    // The address a link is copied as; absent without a server address.
    static std::optional<std::string> linkAddress(const std::string& token);
    // A link whose end (ms since 1970) is at or before `nowMs`; one without an end never expires.
    static bool linkExpired(const std::optional<double>& expiresAt, double nowMs);
    // Puts the link's address on the clipboard and says so; false (and a
    // note saying why) without a server address.
    bool copyLink(const std::string& token);

    void showNote(const std::string& text, bool isError);

    // Why this member may only look at the car's sharing (the server
    // refuses its changes); absent while it may change it.
    std::optional<std::string> readOnlyReason() const;
    // A car the member may not manage is not its to share; an administrator
    // shares every car. A car that does not say counts as manageable: the
    // server decides then.
    static bool mayChangeSharing(const std::optional<Vehicle>& car, bool isAdmin);

    // Whether `runAction` accepts work now.
    bool mayAct() const { return !busy(); }
    // Runs `work` on a worker when no other action runs, then reads the
    // car's sharing again. On success the note `succeeded` makes (main
    // thread; none when empty), on failure the one `failed` makes, or the
    // generic one: in the sheet, or as a notice once the sheet has closed.
    // False when dropped.
    bool runAction(std::function<void()> work, std::function<std::string()> succeeded,
                   std::function<std::string(std::exception_ptr)> failed = {});

signals:
    // The sharing, its loading, the busy state or the member's rights: the lists change.
    void changed();
    // The status note came or went; the lists stay as they are, so a note
    // said from inside a row's own click leaves that row in place.
    void noteChanged();
    // A successful share empties the form's address.
    void shared();

private:
    AppModel& model_;
    std::string vin_;
    DelayClock* clock_;
    TimerDelayClock ownClock_{this};
    std::optional<ShareInfo> info_;
    bool loadFailed_ = false;
    bool shownBusy_ = false;
    std::optional<std::string> shownReadOnlyReason_;  // as the sheet last heard it
    std::optional<std::string> note_;
    bool noteIsError_ = false;
    std::uint64_t noteNumber_ = 0;
    TaskRunner loader_{this};

    std::string actionKey() const;
};

// Trims spaces and tabs (not line breaks) from both ends.
std::string trimmedAddress(const std::string& typed);

}  // namespace qv::app
