#pragma once
// A link handed to a phone: a sheet with the link's QR code, the link itself
// (selectable) and "Copy link"; "Done", Escape or a click beside it close it.
// The share menus and the virtual-key prompt open it.

#include <QString>

class QWidget;

namespace qv::design {

class Sheet;

// Shows `link` over `over`'s window and returns the sheet; `note` is the line
// under the code ("Scan it with your phone's camera." when empty).
Sheet* showQrCode(QWidget* over, const QString& title, const QString& link, const QString& note = {});

}  // namespace qv::design
