#pragma once
// The pieces the sign-in form is made of: the labelled input well (the
// kit's, with its focus ring), the reveal button, the hint line, the message banner, the
// submit and demo buttons, text links and the round theme button. Each
// resolves its colours from the appearance when it paints.
//
//   Email or username                 label row (label, optional hint)
//   ╭────────────────────────────╮
//   │ name@example.com       👁  │    well: 50 high, 13 padding, ring
//   ╰────────────────────────────╯

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

#include "app/design/Colors.h"
#include "app/signin/LoginLogic.h"

namespace qv::design {
class StyledLabel;
class SymbolView;
class TextWell;
}  // namespace qv::design

namespace qv::app::pages {

// A label row above a well: "Name  Optional".
class FieldBlock : public QWidget {
    Q_OBJECT
public:
    FieldBlock(Field field, const QString& label, const QString& hint, QWidget* trailing = nullptr,
               QWidget* parent = nullptr);
    Field field() const { return field_; }
    QLineEdit* edit() const { return edit_; }
    design::TextWell* well() const { return well_; }
    void setLabel(const QString& label);
    QString labelText() const;
    // Rows under the well (hints, the reset link); each brings its own
    // distance to the well (7 points), so that one coming or going moves
    // smoothly.
    void addBelow(QWidget* row);

private:
    void restyleEdit();
    Field field_;
    QLineEdit* edit_;
    design::TextWell* well_;
    design::StyledLabel* label_;
};

// The eye button that shows or hides both passwords.
class RevealButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit RevealButton(QWidget* parent = nullptr);
    void setRevealed(bool revealed);
    QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool revealed_ = false;
};

// A check or a circle with a short text, green once met; the colour eases
// between grey and green over 0.15 s when met changes.
class HintRow : public QWidget {
    Q_OBJECT
public:
    explicit HintRow(QWidget* parent = nullptr);
    void setHint(const QString& text, bool met);
    bool met() const { return met_; }
    QString text() const;
    // The colour as drawn now, and its easing (tests).
    QColor color() const;
    QVariantAnimation& tone() { return tone_; }

private:
    design::SymbolView* icon_;
    design::StyledLabel* text_;
    bool met_ = false;
    QVariantAnimation tone_;  // 0 grey … 1 green
};

// A widget with room around it that can be changed later (the page's
// spacing tightens in a short window).
QWidget* withMargins(QWidget* inner, const QMargins& margins);
void setMarginsOf(QWidget* holder, const QMargins& margins);

// An error or an information message on a tinted panel; the text wraps.
class MessageBanner : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Error, Info };
    explicit MessageBanner(Kind kind, QWidget* parent = nullptr);
    void setMessage(const QString& text);
    QString message() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    design::StyledLabel* text_;
};

// The submit button: accent while the input is complete or a request runs,
// with a spinner before the title while busy.
class SubmitButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SubmitButton(QWidget* parent = nullptr);
    void setState(bool complete, bool busy);
    bool drawnActive() const { return complete_ || busy_; }
    bool busy() const { return busy_; }
    QSize sizeHint() const override { return {240, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool complete_ = false;
    bool busy_ = false;
    QTimer spin_;
    int spinStep_ = 0;
    QVariantAnimation look_;  // eases between the idle and the active look
};

// The framed "Try the live demo" button.
class DemoButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit DemoButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {240, 46}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A text that acts as a link or a quiet action.
class TextLink : public QAbstractButton {
    Q_OBJECT
public:
    TextLink(const QString& text, qreal size, QFont::Weight weight, std::function<design::Color()> color,
             QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont linkFont() const;
    qreal size_;
    QFont::Weight weight_;
    std::function<design::Color()> color_;
};

// The round theme button of the top bar.
class ThemeButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ThemeButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

// A one-point rule in the border colour.
class Rule : public QWidget {
    Q_OBJECT
public:
    explicit Rule(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qv::app::pages
