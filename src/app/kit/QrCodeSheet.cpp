#include "app/kit/QrCodeSheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"
#include "app/kit/QrCodeView.h"
#include "app/kit/Sheet.h"

namespace qv::design {

namespace {
constexpr QSize kSheetSize(360, 470);
constexpr int kCopiedMs = 2000;
constexpr int kLinkLines = 2;

QString copyTitle() { return QStringLiteral("Copy link"); }
QString copiedTitle() { return QStringLiteral("Copied ✓"); }
}  // namespace

Sheet* showQrCode(QWidget* over, const QString& title, const QString& link, const QString& note) {
    auto* sheet = new Sheet(title, QStringLiteral("Done"), kSheetSize);
    sheet->setObjectName(QStringLiteral("qv.qrcode"));
    const QrCode code = encodeQr(link.toStdString());
    if (!code.empty()) sheet->setMinimumHeight(kSheetSize.height());
    sheet->cancelButton()->hide();
    QObject::connect(sheet, &Sheet::confirmRequested, sheet, &Sheet::closeSheet);

    auto* content = new QWidget(sheet);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::kMedium);
    auto* view = new QrCodeView(code, content);
    view->setVisible(!code.empty());
    column->addWidget(view, 0, Qt::AlignHCenter);

    const QString noteText = code.empty()     ? QStringLiteral("This link is too long for a QR code; copy it instead.")
                             : note.isEmpty() ? QStringLiteral("Scan it with your phone's camera.")
                                              : note;
    auto* noteLabel = plainTextLabel(
        noteText, type::kFootnote, QFont::Normal, [] { return subtitleInk(); }, content);
    noteLabel->setObjectName(QStringLiteral("qv.qrcode.note"));
    noteLabel->setWordWrap(true);
    noteLabel->setAlignment(Qt::AlignHCenter);
    column->addWidget(noteLabel);

    // A link is one long word: cut rather than wrapped, whole in the tooltip and on "Copy link".
    auto* linkLabel = new ElidedLabel(
        link, [] { return TextStyle{themedFont(FontDesign::Default, type::kCaption, QFont::Normal)}; },
        [] { return idleGrey(); }, kLinkLines, content);
    linkLabel->setObjectName(QStringLiteral("qv.qrcode.link"));
    linkLabel->setToolTip(link);
    column->addWidget(linkLabel);

    auto* copy = new QVBtn(copyTitle(), QVBtnKind::plain, {}, content);
    copy->setObjectName(QStringLiteral("qv.qrcode.copy"));
    copy->setSmall(true);
    copy->setAction([copy, link] {
        QGuiApplication::clipboard()->setText(link);
        copy->setText(copiedTitle());
        QTimer::singleShot(kCopiedMs, copy, [copy] { copy->setText(copyTitle()); });
    });
    column->addWidget(copy, 0, Qt::AlignHCenter);

    sheet->body()->insertWidget(0, content);
    sheet->present(over);
    return sheet;
}

}  // namespace qv::design
