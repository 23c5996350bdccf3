#pragma once
// The sheet of a subscription sign-in: the code to enter at the provider, the
// button that opens its page, "Copy code", and the waiting line; when the
// code ran out, the way to a new one. Closing it leaves the sign-in running.
//
//   ╭──────────── 360 ────────────╮
//   │ 24   Approve SuperGrok   24 │  headline
//   │   Open SuperGrok in your …  │  callout, two lines
//   │ ╭─────────────────────────╮ │  18 apart
//   │ │        QVRL-7K2F        │ │  34 bold monospaced, on the well
//   │ ╰─────────────────────────╯ │
//   │     [ Open SuperGrok ]      │  primary
//   │       [ Copy code ]         │  plain
//   │   ◌ Waiting for approval…   │
//   │         [ Cancel ]          │  ghost
//   ╰─────────────────────────────╯

#include <functional>
#include <optional>
#include <string>

#include "app/kit/Sheet.h"

namespace qv::design {
class QVBtn;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages::settings {

class SubscriptionSignIn;

class SubscriptionCodeSheet : public design::SheetSurface {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;

    // `note`: the card's success note, shown at the foot while present.
    SubscriptionCodeSheet(SubscriptionSignIn& signIn, std::function<std::optional<std::string>()> note,
                          QWidget* parent = nullptr);

    // Copies the code and tells the card ("Code copied").
    void copyCode();
    void sync();

    QString titleText() const;
    QString codeText() const;

signals:
    void copied();

private:
    SubscriptionSignIn& signIn_;
    std::function<std::optional<std::string>()> note_;
    design::StyledLabel* title_;
    design::StyledLabel* body_;
    QWidget* codeBox_;
    design::StyledLabel* code_;
    design::QVBtn* progress_;
    design::StyledLabel* problem_;
    design::QVBtn* renew_;
    design::QVBtn* open_;
    design::QVBtn* copy_;
    QWidget* waiting_;
    design::QVBtn* cancel_;
    design::StyledLabel* noteLabel_;
};

}  // namespace qv::app::pages::settings
