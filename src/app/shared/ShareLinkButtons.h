#pragma once
// The two small controls at the end of a share link's row: copy (a check
// mark for 1.6 s after each press) and share, a menu of "Copy link",
// "E-mail link…" (a mailto: address) and "Show QR code". Without a server
// address both are disabled: a token never goes to any other host.

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

namespace qv::design {
class GhostButton;
}

namespace qv::app {

class ShareLinkButtons : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCheckMs = 1600;

    explicit ShareLinkButtons(std::string token, QWidget* parent = nullptr);

    // The link's address; absent without a server address.
    const std::optional<std::string>& address() const { return address_; }
    bool copiedShown() const { return copied_; }
    void copy();
    // The mailto: address that hands the link to the mail program.
    static QString mailtoFor(const std::string& address);
    QWidget* copyButton() const;
    QWidget* shareButton() const;

signals:
    void copied();  // the address is on the clipboard

private:
    void openMenu();

    std::string token_;
    std::optional<std::string> address_;
    bool copied_ = false;
    design::GhostButton* copy_;
    design::GhostButton* share_;
};

}  // namespace qv::app
