#include "app/shared/CarRemovalResultSheet.h"

#include <QUrl>
#include <QVBoxLayout>

#include "app/design/OpenLink.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"
#include "app/kit/PushButton.h"
#include "app/kit/Sheet.h"
#include "app/shared/CarRemovalTexts.h"
#include "app/shared/CopyRow.h"

namespace qv::app {
namespace {

constexpr QSize kResultSize(460, 280);

design::StyledLabel* resultLine(const QString& text, design::StyledLabel::ColorSource ink, QWidget* parent) {
    auto* label = design::plainTextLabel(text, design::type::kBody, QFont::Normal, std::move(ink), parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

design::Sheet* showCarRemovalResult(QWidget* over, const CarRemovalResult& result, std::function<void()> closed) {
    auto* sheet =
        new design::Sheet(QString::fromStdString(removalResultTitle(result)), QStringLiteral("Done"), kResultSize);
    sheet->setObjectName(QStringLiteral("qv.carRemovalResult"));
    sheet->cancelButton()->hide();
    QObject::connect(sheet, &design::Sheet::confirmRequested, sheet, &design::Sheet::closeSheet);

    auto* content = new QWidget(sheet);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(design::spacing::kMedium);
    auto* summary = resultLine(
        QString::fromStdString(removalSummary(result)), [] { return design::titleInk(); }, content);
    summary->setObjectName(QStringLiteral("qv.carRemovalResult.summary"));
    column->addWidget(summary);
    if (result.warnings)
        for (const auto& warning : *result.warnings)
            column->addWidget(resultLine(
                QString::fromStdString(warning), [] { return design::warningInk(); }, content));
    if (const auto link = removalRevocationLink(result)) {
        const QString address = QString::fromStdString(*link);
        column->addWidget(resultLine(
            QStringLiteral("The Tesla account owner must sign in and finish revocation. Tesla "
                           "revocation has not been confirmed."),
            [] { return design::subtitleInk(); }, content));
        auto* open = new design::GhostButton(QStringLiteral("Finish revocation at Tesla"),
                                             QStringLiteral("arrow.up.right.square"), std::nullopt, content);
        open->setObjectName(QStringLiteral("qv.carRemovalResult.revoke"));
        open->setTintSource([] { return design::accent(); });
        QObject::connect(open, &QAbstractButton::clicked, open, [address] { design::openLink(QUrl(address)); });
        column->addWidget(open, 0, Qt::AlignLeft);
        column->addWidget(new CopyRow(QStringLiteral("Revocation link for the account owner"), address, content));
    }
    sheet->body()->insertWidget(sheet->body()->count() - 1, content);  // above the sheet's closing stretch
    auto* layer = sheet->present(over);
    if (layer && closed) QObject::connect(layer, &design::SheetLayer::closed, layer, [closed] { closed(); });
    return sheet;
}

}  // namespace qv::app
