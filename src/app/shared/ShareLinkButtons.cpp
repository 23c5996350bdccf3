#include "app/shared/ShareLinkButtons.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QUrl>

#include "app/design/Palette.h"
#include "app/kit/ContextMenu.h"
#include "app/kit/KitButtons.h"
#include "app/kit/QrCodeSheet.h"
#include "app/services/AccessServer.h"

namespace qv::app {

ShareLinkButtons::ShareLinkButtons(std::string token, QWidget* parent)
    : QWidget(parent), token_(std::move(token)), address_(accessserver::shareLinkAddress(token_)) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    copy_ = new design::GhostButton({}, QStringLiteral("doc.on.doc"), std::nullopt, this);
    copy_->setObjectName(QStringLiteral("qv.shareLink.copy"));
    copy_->setToolTip(QStringLiteral("Copy link"));
    share_ = new design::GhostButton({}, QStringLiteral("square.and.arrow.up"), std::nullopt, this);
    share_->setObjectName(QStringLiteral("qv.shareLink.share"));
    share_->setToolTip(QStringLiteral("Share link"));
    const bool usable = address_.has_value();
    copy_->setEnabled(usable);
    share_->setEnabled(usable);
    if (!usable) setToolTip(QStringLiteral("Set the server's address to copy or share links."));
    connect(copy_, &QAbstractButton::clicked, this, [this] { copy(); });
    connect(share_, &QAbstractButton::clicked, this, [this] { openMenu(); });
    line->addWidget(copy_);
    line->addWidget(share_);
}

QWidget* ShareLinkButtons::copyButton() const { return copy_; }
QWidget* ShareLinkButtons::shareButton() const { return share_; }

void ShareLinkButtons::copy() {
    if (!address_) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(*address_));
    copied_ = true;
    copy_->setSystemImage(QStringLiteral("checkmark"));
    copy_->setTintSource([] { return design::paletteGreen(); });
    // Each press has its own wait; the first to end clears the mark.
    QTimer::singleShot(kCheckMs, this, [this] {
        if (!copied_) return;
        copied_ = false;
        copy_->setSystemImage(QStringLiteral("doc.on.doc"));
        copy_->setTintSource({});
    });
    emit copied();
}

QString ShareLinkButtons::mailtoFor(const std::string& address) {
    QUrl mail(QStringLiteral("mailto:"));
    mail.setQuery(QStringLiteral("body=") +
                  QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(address))));
    return mail.toString(QUrl::FullyEncoded);
}

void ShareLinkButtons::openMenu() {
    if (!address_) return;
    auto* menu = new design::ContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString link = QString::fromStdString(*address_);
    menu->addEntry(QStringLiteral("Copy link"), QStringLiteral("doc.on.doc"), [this] { copy(); });
    menu->addEntry(QStringLiteral("E-mail link\u2026"), {},
                   [link = *address_] { QDesktopServices::openUrl(QUrl(mailtoFor(link), QUrl::StrictMode)); });
    menu->addEntry(QStringLiteral("Show QR code"), {},
                   [this, link] { design::showQrCode(this, QStringLiteral("Share link"), link); });
    menu->popup(share_->mapToGlobal(QPoint(0, share_->height())));
}

}  // namespace qv::app
