#pragma once
// The small pieces the notification cards of the settings are drawn with: a
// plain-text line in a type size and ink, the icon heading (a symbol on a
// tinted tile beside a title and a subtitle), a row that puts a switch after
// its label, and a borderless text button.
//
//   ╭────╮ Title                       a heading
//   │ ⌂  │ subtitle
//   ╰────╯
//   label ……………………………………………… ( ●)    a switch row

#include <QAbstractButton>
#include <QFont>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/design/Colors.h"
#include "app/design/TextStyles.h"
#include "core/model/Car.h"

namespace qv::design {
class PopUpButton;
class QuorvelToggle;
}  // namespace qv::design

class QVBoxLayout;

namespace qv::app::pages::settings {

// Plain text, wrapped onto as many lines as it needs.
design::StyledLabel* cardText(const QString& text, qreal size, QFont::Weight weight, std::function<design::Color()> ink,
                              QWidget* parent);
// A caption in the muted ink: the notes under a card's controls.
design::StyledLabel* cardCaption(const QString& text, QWidget* parent);

class IconHeading : public QWidget {
    Q_OBJECT
public:
    IconHeading(const QString& symbol, const QString& title, const QString& subtitle, QWidget* parent = nullptr);
    QString title() const;

private:
    design::StyledLabel* title_;
};

// The items of a pop-up from a table of choices with `value` and `label`.
template <class Choice>
std::vector<std::pair<QString, QVariant>> pickerItems(const std::vector<Choice>& choices) {
    std::vector<std::pair<QString, QVariant>> items;
    for (const Choice& choice : choices)
        items.emplace_back(QString::fromUtf8(choice.label), QString::fromUtf8(choice.value));
    return items;
}
// Shows `value` in a pop-up without telling anyone: filling sends nothing.
void showChoice(design::PopUpButton* picker, const std::string& value);
// The value of the pop-up's entry `index`.
std::string choiceAt(const design::PopUpButton* picker, int index);

// Whether the car list is another than `known`, which then takes its VINs:
// the per-car rows are made again only when the cars changed.
bool carListChanged(const std::vector<Vehicle>& vehicles, std::vector<std::string>& known);
// Takes every row out of `rows` and deletes it.
void clearRows(QVBoxLayout* rows);

// `label` on the left, the switch on the right, centred on each other.
QWidget* switchRow(QWidget* label, design::QuorvelToggle* toggle, QWidget* parent);

// Text in the accent ink without a frame ("Forget", "Hear the sounds").
class CardLink : public QAbstractButton {
    Q_OBJECT
public:
    CardLink(const QString& text, qreal size, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont linkFont() const;
    qreal size_;
};

}  // namespace qv::app::pages::settings
