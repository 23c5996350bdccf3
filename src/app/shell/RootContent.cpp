#include "app/shell/RootContent.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPalette>
#include <QVBoxLayout>

#include "app/design/Appearance.h"
#include "app/design/Colors.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/model/AppModel.h"
#include "app/shell/RootParts.h"
#include "app/shell/RootView.h"
#include "app/shell/Router.h"
#include "app/shell/ShellNotices.h"

namespace qv::app::shell {

namespace {
constexpr qreal kSpaceBodySize = design::type::kHeadline;
}

design::Color rootSurfaceColor() { return design::pageSurface(); }

RootSurface::RootSurface(QWidget* parent) : QWidget(parent) { design::repaintOnAppearanceChange(this); }

void RootSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(rootSurfaceColor()));
}

RootContent::RootContent(AppModel& model, Router& router, QWidget* parent) : RootSurface(parent), model_(model) {
    setObjectName(QStringLiteral("qv.rootContent"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    root_ = new RootView(model, router, this);
    layout->addWidget(root_);

    connect(&ShellNotices::instance(), &ShellNotices::openAlerts, this, [&router] { router.go(Dest::alerts); });
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            [this] { followAppearance(); });
    connect(&design::SystemPrefs::instance(), &design::SystemPrefs::darkSchemeChanged, this,
            [this] { followAppearance(); });
    followAppearance();
}

void RootContent::followAppearance() {
    // The brand face is the body text only in "space"; elsewhere the system font.
    if (design::currentAppearance() == design::Appearance::Space)
        setFont(design::themedFont(design::FontDesign::Default, kSpaceBodySize, QFont::Normal));
    else
        setFont(QFont());
    applyAppearanceToApplication();
    update();
}

void RootContent::applyAppearanceToApplication() {
    QPalette colors = QApplication::palette();
    const QColor surface = rootSurfaceColor();
    const QColor ink = design::titleInk();
    const QColor card = design::cardFill();
    const QColor muted = design::mutedInk();
    const QColor accent = design::accent();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        colors.setColor(group, QPalette::Window, surface);
        colors.setColor(group, QPalette::WindowText, ink);
        colors.setColor(group, QPalette::Base, card);
        colors.setColor(group, QPalette::AlternateBase, surface);
        colors.setColor(group, QPalette::Text, ink);
        colors.setColor(group, QPalette::Button, card);
        colors.setColor(group, QPalette::ButtonText, ink);
        colors.setColor(group, QPalette::PlaceholderText, muted);
        colors.setColor(group, QPalette::Highlight, accent);
        colors.setColor(group, QPalette::HighlightedText, design::pureWhite());
        colors.setColor(group, QPalette::ToolTipBase, card);
        colors.setColor(group, QPalette::ToolTipText, ink);
    }
    colors.setColor(QPalette::Disabled, QPalette::Window, surface);
    colors.setColor(QPalette::Disabled, QPalette::WindowText, muted);
    colors.setColor(QPalette::Disabled, QPalette::Text, muted);
    colors.setColor(QPalette::Disabled, QPalette::ButtonText, muted);
    QApplication::setPalette(colors);
}

void RootContent::openSendPanel(const SharedDestination& place) {
    if (sheet_) closeSendPanel();
    sharedDestination_ = place;
    auto* sheet = new QDialog(this);
    sheet->setObjectName(QStringLiteral("qv.sendPanel"));
    sheet->setWindowTitle(QStringLiteral("Send to car"));
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setFixedSize(kSendPanelSize);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeDestinationShareView(
        place, false, [this] { closeSendPanel(); }, sheet));
    // Closed in any way (its button, Escape, the window's close box): the place is let go.
    connect(sheet, &QDialog::finished, this, [this, sheet] {
        if (sheet_ == sheet) sharedDestination_.reset();
    });
    sheet_ = sheet;
    sheet->open();
}

void RootContent::closeSendPanel() {
    sharedDestination_.reset();
    if (sheet_) {
        QDialog* sheet = sheet_;
        sheet_ = nullptr;
        sheet->close();
    }
}

}  // namespace qv::app::shell
