#pragma once
// The sign-in page's rules without widgets: its modes and fields, when the
// form may be sent, which field a short form asks for, the texts it shows
// for failures, and the small decisions of the brand panel.

#include <QString>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace qv::app::pages {

enum class Mode { Login, Signup };
// The server's address is asked only when the run was given no server.
enum class Field { Name, Email, Password, Password2, Server };

QString modeTitle(Mode mode);        // "Sign in", "Create account"
QString fieldCaseName(Field field);  // "name", "email", "password", "password2", "server"

// What the member typed, as typed (nothing is trimmed).
struct FormInput {
    Mode mode = Mode::Login;
    QString name;
    QString email;
    QString password;
    QString password2;
};

// E-mail and password filled, and the repeat too when creating an account;
// the name is never required.
bool canSubmit(const FormInput& input);
// The first empty required field, which a premature submit focuses; none
// when the form is complete.
std::optional<Field> missingField(const FormInput& input);
// Creating an account with two different passwords.
bool passwordsDiffer(const FormInput& input);
// The length hint: more than seven characters as the member sees them
// (an emoji or an accented letter counts once).
bool passwordLongEnough(const QString& password);
int perceivedLength(const QString& text);

// The text a failed sign-in, sign-up or demo shows, from the error's own
// description: known server codes become a sentence, anything else stays.
std::string messageForError(std::string_view description);

// A reset is sent only for a text that holds an "@".
bool looksLikeEmail(const QString& email);

// Where a sign-in, a sign-up, a reset or the demo goes: the server given to
// this run when there is one; else the address typed on the page, which
// must be an http(s) address with a host.
struct ServerChoice {
    std::optional<std::string> address;
    QString error;  // why the typed text is no address
};
ServerChoice chooseServer(const std::optional<std::string>& given, const QString& typed);

// The theme button's cycle: auto → space → art → light → dark → auto;
// anything else goes to "space".
std::string nextAppearance(std::string_view current);

// The page is laid out side by side from this width on.
inline constexpr int kWideFromWidth = 760;
inline bool isWide(int width) { return width >= kWideFromWidth; }

// Below this height the page tightens its spacing, so that the whole form
// fits a window of the default 1000 × 700 without scrolling.
inline constexpr int kRoomyFromHeight = 820;
inline bool isCompact(int height) { return height < kRoomyFromHeight; }

// The page's spacing for its layout: the column around everything, and
// the form card inside it.
struct PageSpacing {
    int column;    // between the top bar, the body and the footer
    int side;      // left and right of the column
    int top;       // above the top bar
    int bottom;    // below the footer
    int card;      // the card's padding
    int cardRows;  // between the card's heading, switch, fields and demo
    int fields;    // between the field blocks, banners and the button
    int demo;      // inside the demo offer
};
PageSpacing pageSpacing(bool wide, bool compact);

// Where the page column starts: a wide page sits in the middle of the room
// by its resting height (without messages and hints that come and go, so
// that nothing moves when one appears); a narrow page at the top.
int columnTop(bool wide, int room, int restingHeight);

// Texts of the page.
namespace text {
inline constexpr const char* kMismatch = "The two passwords don't match.";
inline constexpr const char* kNeedEmail = "Type your account email above first.";
inline constexpr const char* kResetSent =
    "If that address has an account, a reset link is on its way — set the new password from the email, then sign "
    "in here.";
inline constexpr const char* kNoSession = "The server accepted the sign-in but handed back no session. Try again.";
inline constexpr const char* kNotRemembered =
    "No keyring answered, so this sign-in won't be remembered after you quit Quorvel.";
inline constexpr const char* kNotKept = "This sign-in won't be remembered after you quit Quorvel.";
inline constexpr const char* kNotKeptDetail =
    "The keyring didn't store the session. Unlock it or set a default keyring, then sign in again.";
}  // namespace text

}  // namespace qv::app::pages
