#pragma once
// A page's caption block: the eyebrow, the title and the body, centred, at
// most 370 points wide, always as tall as its wrapped text.

#include <QWidget>

namespace qv::design {
class StyledLabel;
}

namespace qv::app::pages {

class IntroBodyText;

class IntroCaption : public QWidget {
    Q_OBJECT
public:
    IntroCaption(int page, bool authed, QWidget* parent = nullptr);
    // Page 7's body follows whether a member is signed in.
    void setAuthed(bool authed);
    // Closes the gaps between the lines to half, for a low page.
    void setTight(bool tight);

    QString titleText() const;
    QString bodyText() const;
    IntroBodyText* body() const { return body_; }

private:
    int page_;
    design::StyledLabel* title_;
    IntroBodyText* body_;
};

}  // namespace qv::app::pages
