#include "app/admin/SystemLogPage.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/ClearLayout.h"
#include "app/design/PageFrame.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/Badges.h"
#include "app/model/AlertTitle.h"
#include "app/model/ErrorText.h"
#include "app/model/ReadableText.h"
#include "app/services/OperationsServer.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

constexpr int kDot = 7;

// The severity's filled circle.
class SeverityDot : public QWidget {
public:
    explicit SeverityDot(design::QVTone tone) : tone_(tone) {
        setFixedSize(kDot, kDot);
        design::repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(design::toneColor(tone_)));
        painter.drawEllipse(rect());
    }

private:
    design::QVTone tone_;
};

QWidget* eventRow(const AppEvent& event) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("qv.systemLog.event"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new SeverityDot(eventSeverityTone(event.severity)), 0, Qt::AlignVCenter);
    // The server names its own events by key ("streamConnected"): the title reads it as words.
    const std::string title =
        event.name && !event.name->empty() ? notify::alertTitle(event.name, std::nullopt) : std::string("Event");
    header->addWidget(ops::label(QString::fromStdString(title), design::type::kFootnote, QFont::DemiBold,
                                 [] { return design::titleInk(); }));
    if (event.kind && !event.kind->empty())
        header->addWidget(
            new design::QVBadge(QString::fromStdString(readableText(*event.kind)), design::QVTone::Neutral));
    header->addStretch(1);
    if (event.ts)
        header->addWidget(
            ops::caption(QString::fromStdString(formatDateTime(*event.ts)), [] { return design::mutedInk(); }));
    column->addLayout(header);
    if (event.detail && !event.detail->empty())
        column->addWidget(ops::caption(QString::fromStdString(*event.detail), [] { return design::subtitleInk(); }));
    return row;
}

}  // namespace

design::QVTone eventSeverityTone(const std::optional<std::string>& severity) {
    if (severity == "critical") return design::QVTone::Critical;
    if (severity == "warning") return design::QVTone::Warning;
    return design::QVTone::Info;
}

SystemLogPage::SystemLogPage(PageContext& context, QWidget* parent)
    : AdminPageFrame(context, QStringLiteral("qv.page.systemLog"), kName, parent) {}

void SystemLogPage::load(std::function<void()> done) {
    if (!mayLoad(done)) return;
    // `done` waits for the run to settle: a load that replaces this one ends it too.
    loader_.start([] { return operations::fetchSystemEvents(kSystemLogLimit); },
                  [this](std::vector<AppEvent> events) { present(std::move(events)); },
                  [this](std::exception_ptr error) {
                      if (isNoAnswer(error)) loadWhenServerAnswers();
                      loadFailed(QString::fromStdString(describeFailure(error)));
                  },
                  std::move(done));
}

void SystemLogPage::present(std::vector<AppEvent> events) {
    events_ = std::move(events);
    loaded_ = true;
    clearLoadFailure();
    rebuild();
}

void SystemLogPage::loadFailed(const QString& reason) {
    // The events already shown stay; the line says they may be old.
    showLoadFailure(QStringLiteral("Could not load the system log: ") + reason,
                    QStringLiteral("Couldn't load the system log"), reason, loaded_);
}

void SystemLogPage::rebuild() {
    design::clearLayout(cards());
    if (events_.empty()) {
        stateSlot()->showEmpty(QStringLiteral("No server events"),
                               QStringLiteral("The server has not recorded any events of its own yet."));
        return;
    }
    QVBoxLayout* column = nullptr;
    auto* list = ops::card({}, std::nullopt, column);
    for (const auto& event : events_) column->addWidget(eventRow(event));
    cards()->addWidget(list);
}

}  // namespace qv::app::pages
