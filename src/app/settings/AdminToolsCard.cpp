// The administrator's list of the server's administration pages; each row
// opens its page. A page this version does not have yet shows its row
// dimmed, with a note, instead of a link that leads nowhere.

#include <QAbstractButton>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/page/PageContext.h"
#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/settings/AdminCardParts.h"
#include "app/settings/AdminSettingsCards.h"
#include "app/settings/SettingsCard.h"
#include "app/settings/SettingsSaver.h"

namespace qv::app::pages::settings {
namespace {

struct AdminTool {
    QString label;
    const char* page;
};

const std::vector<AdminTool>& adminTools() {
    static const std::vector<AdminTool> tools{
        {QStringLiteral("Cars on my dashboard"), pageid::dashboardCars},
        {QStringLiteral("Users\u2019 cars & Tesla accounts"), pageid::teslaAccounts},
        {QStringLiteral("Access & sharing"), pageid::access},
        {QStringLiteral("Storage"), pageid::storage},
        {QStringLiteral("API & AI usage"), pageid::usage},
        {QStringLiteral("Access log"), pageid::accessLog},
        {QStringLiteral("Live telemetry"), pageid::telemetry},
        {QStringLiteral("Tunnel"), pageid::tunnel},
        {QStringLiteral("System log"), pageid::systemLog},
    };
    return tools;
}

constexpr int kToolRowHeight = 30;

// One tool: its label, and a chevron at the far edge; dimmed while its page
// is not in this version.
class ToolRow : public QAbstractButton {
public:
    ToolRow(const QString& label, QWidget* parent) : QAbstractButton(parent) {
        setText(label);
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {QFontMetrics(rowFont()).horizontalAdvance(text()) + 24, kToolRowHeight}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (isDown()) painter.fillRect(rect(), design::pressedFill().resolved());
        painter.setFont(rowFont());
        painter.setPen((isEnabled() ? design::titleInk() : design::mutedInk()).resolved());
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
        painter.setPen(design::idleGrey().resolved());
        painter.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("\u203a"));
    }

private:
    static QFont rowFont() {
        return design::themedFont(design::FontDesign::Default, design::type::kBody, QFont::Normal);
    }
};

}  // namespace

QWidget* makeAdminToolsCard(SettingsCardContext& context, QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("qv.settings.adminTools"));
    auto* column = adminCardColumn(card);
    bool anyMissing = false;
    PageContext& page = context.page;
    SettingsSaver& saver = context.saver;
    for (const auto& tool : adminTools()) {
        const QString id = QString::fromLatin1(tool.page);
        auto* row = new ToolRow(tool.label, card);
        QObject::connect(row, &QAbstractButton::clicked, card, [&page, &saver, id] {
            const auto opened = page.openPage(id);
            if (!opened) saver.toast(opened.error, true);
        });
        row->setObjectName(QStringLiteral("qv.settings.tool.") + id);
        const bool exists = page.requests.registry().find(id) != nullptr;
        row->setEnabled(exists);
        anyMissing = anyMissing || !exists;
        column->addWidget(row);
    }
    if (anyMissing)
        column->addWidget(adminCaption(QStringLiteral("Dimmed pages are not in this version of the app yet; the web "
                                                      "app has them."),
                                       card));
    return card;
}

}  // namespace qv::app::pages::settings
