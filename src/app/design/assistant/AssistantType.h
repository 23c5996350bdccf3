#pragma once
// The assistant's type: the chrome text of its buttons and chips (the chrome
// face, upper case and wider in "art", slightly spaced in "space"), and the
// fonts of its bubbles, cards and panel. Its colours are the palette's roles.

#include <QFont>

#include "app/design/TextStyles.h"

namespace qv::design::assistant {

// The assistant's chrome text at a size and weight: bold and upper case in
// "art" with a tracking of 0.07 × size; 0.025 × size in "space"; else none.
TextStyle chromeText(Appearance appearance, qreal size, QFont::Weight weight);

// Chrome texts by use.
TextStyle askButtonName();  // "Ohmie" on the floating button
TextStyle analyzeLabel(bool compact);
TextStyle headerName();   // "Ohmie" in the panel's header
TextStyle headerChip();   // the header's chips
TextStyle choiceLabel();  // a suggested reply, the confirm and cancel buttons
TextStyle sendLabel();
TextStyle sourceChip();  // "[1] Title"

// The mark beside the name, at its use.
QFont glyphFont(qreal size);
qreal askGlyphSize();
qreal headerGlyphSize();
qreal analyzeGlyphSize(bool compact);

// Text of the conversation.
QFont bodyFont();     // bubbles, the reply text, the greeting
qreal bodyLineGap();  // extra space between wrapped lines
QFont contextLine();  // what the conversation is about, in the header
QFont fieldFont();    // the text field
QFont quotaFont();    // the day's questions, under the field

// The cards of an answer.
TextStyle cardBadge();  // "DRIVE", "CHARGE"
QFont cardCar();
QFont cardStart();
QFont cardTitle();
QFont statValue();
TextStyle statLabel();  // also the label of a confirmation's detail line

// Choices and confirmations.
QFont carChoiceLabel();
QFont carChoiceDetail();
QFont confirmTitle();
QFont confirmBody();  // the message and the detail values

}  // namespace qv::design::assistant
