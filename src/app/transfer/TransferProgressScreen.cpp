#include "app/transfer/TransferProgressScreen.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "app/design/Icons.h"
#include "app/design/TextStyles.h"
#include "app/design/TransferColors.h"
#include "app/transfer/RevealInView.h"
#include "app/transfer/TransferMotion.h"
#include "app/transfer/TransferParts.h"

namespace qv::app::pages::transfer {
namespace {

namespace progresssize = qv::design::transfer::size;
namespace progresstone = qv::design::transfer;
namespace flowns = qv::app::transfer;
using ProgressStep = flowns::TransferFlow::Step;

constexpr int kEntranceFrameMs = 16;
constexpr double kEntranceDistance = 16;

QString qtext(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TransferProgressScreen::TransferProgressScreen(flowns::TransferFlow& flow, const TransferActions& actions,
                                               QWidget* parent)
    : design::Card(true, parent), flow_(flow), actions_(actions), gate_(this) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 8, 0, 8);
    layout_->setSpacing(22);

    auto* head = new QWidget(this);
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(0, 0, 0, 0);
    headColumn->setSpacing(6);
    kicker_ = transferCaps({}, 10.5, head);
    headColumn->addWidget(kicker_);
    title_ = transferText(
        {}, progresssize::kScreenTitle, QFont::Bold, [] { return QColor(progresstone::primaryText()); }, head);
    title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    headColumn->addWidget(title_);
    lineRow_ = new QWidget(head);
    auto* lineLayout = new QHBoxLayout(lineRow_);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    lineLayout->setSpacing(5);
    lineLayout->addStretch(1);
    lineSymbol_ = new design::SymbolView(
        "calendar", progresssize::kNote, [] { return QColor(progresstone::mutedText()); }, lineRow_);
    lineLayout->addWidget(lineSymbol_, 0, Qt::AlignVCenter);
    // An export names its period beside a calendar, an import its file in the monospaced face.
    const bool exporting = flow_.kind() == flowns::TransferFlow::Kind::exportData;
    line_ = exporting
                ? design::plainTextLabel(
                      {}, progresssize::kNote, QFont::DemiBold, [] { return progresstone::mutedText(); }, lineRow_)
                : design::plainTextLabel(
                      {}, progresssize::kSmall, QFont::Medium, [] { return progresstone::mutedText(); }, lineRow_,
                      design::FontDesign::Monospaced);
    lineSymbol_->setVisible(exporting);
    lineLayout->addWidget(line_, 0, Qt::AlignVCenter);
    lineLayout->addStretch(1);
    headColumn->addWidget(lineRow_);
    layout_->addWidget(head);

    ring_ = new TransferRing(164, 13, this);
    layout_->addWidget(ring_, 0, Qt::AlignHCenter);
    stages_ = new TransferStageList(this);
    layout_->addWidget(stages_);

    entrance_.setInterval(kEntranceFrameMs);
    connect(&entrance_, &QTimer::timeout, this, &TransferProgressScreen::stepEntrance);
    refresh();
}

TransferProgressScreen::~TransferProgressScreen() { entrance_.stop(); }

void TransferProgressScreen::refresh() {
    const auto heading = flowns::progressHeading(flow_);
    kicker_->setSourceText(qtext(heading.kicker).toUpper());
    title_->setSourceText(qtext(heading.title));
    const bool exporting = flow_.kind() == flowns::TransferFlow::Kind::exportData;
    if (exporting)
        lineText_ = qtext(flowns::exportRangeText(flow_));
    else
        lineText_ = flow_.fileName() ? qtext(*flow_.fileName()) : QString();
    lineRow_->setVisible(!lineText_.isEmpty());
    elideLine();

    const bool failed = flow_.step() == ProgressStep::failed;
    ring_->show(
        flow_.fraction(),
        flow_.kind() == flowns::TransferFlow::Kind::importData ? "tray.and.arrow.down.fill" : "shippingbox.fill", false,
        failed);
    const auto plan = flowns::stagePlan(flow_, actions_.carNames, actions_.carCount);
    stages_->show(plan.stages, plan.current, failed);

    // The panel is built again only when what it says changes.
    QString key;
    if (failed)
        key = QStringLiteral("failed|%1|%2|%3")
                  .arg(qtext(flow_.failure().value_or("")), qtext(flow_.failureCode().value_or("")))
                  .arg(int(flowns::failureOffer(flow_)));
    else if (flow_.step() == ProgressStep::writing)
        key = QStringLiteral("writing");
    if (key == panelKey_) return;
    const bool entering = failed && !panelKey_.startsWith(QStringLiteral("failed"));
    panelKey_ = key;
    if (panel_) {
        layout_->removeWidget(panel_);
        delete panel_;
    }
    entrance_.stop();
    fade_ = nullptr;
    panel_ = key.isEmpty() ? nullptr : makePanel();
    if (!panel_) return;
    layout_->addWidget(panel_);
    // The reason and the ways on sit under the ring and the stages: in a
    // short window they would start below the fold, where nobody looks. The
    // heading that says it failed stays in sight above them.
    if (failed) revealWhenShown(panel_, kicker_->parentWidget());
    if (entering && gate_.live()) {
        fade_ = new QGraphicsOpacityEffect(panel_);
        fade_->setOpacity(0);
        panel_->setGraphicsEffect(fade_);
        panel_->setContentsMargins(0, int(kEntranceDistance), 0, 0);
        entranceClock_.start();
        entrance_.start();
    }
}

QWidget* TransferProgressScreen::makePanel() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto& flow = flow_;
    if (flow.step() == ProgressStep::writing) {
        auto* note = transferText(
            "You can close this \u2014 the server keeps going, and the import appears on Drives and Charges when it "
            "is done.",
            progresssize::kSmall, QFont::Normal, [] { return QColor(progresstone::mutedText()); }, panel);
        note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        column->addWidget(note);
        // Closing leaves the server job alone: it finishes the import by itself.
        column->addWidget(new TransferButton("Close", "", false, actions_.close, panel));
        return panel;
    }
    const bool gentle = flow.failureCode() == "wrong_source";
    auto* message = transferText(
        qtext(flow.failure().value_or("Something went wrong.")), progresssize::kCallout, QFont::Medium,
        [gentle] { return gentle ? QColor(progresstone::secondaryText()) : QColor(progresstone::alertText()); }, panel);
    message->setObjectName("failure-message");
    message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(message);
    switch (flowns::failureOffer(flow)) {
        case flowns::FailureOffer::tryAgain:
            column->addWidget(new TransferButton(
                "Try again", "arrow.clockwise", true,
                onRun(flow, [](flowns::TransferFlow& run) { run.startExport(run.range()); }), panel));
            break;
        case flowns::FailureOffer::otherSource: {
            const auto other = flowns::otherSource(flow.source());
            column->addWidget(new TransferButton(
                "Try as " + qtext(std::string(flowns::sourceNoun(other))), "arrow.triangle.2.circlepath", true,
                onRun(flow, [other](flowns::TransferFlow& run) { run.retry(other); }), panel));
            column->addWidget(new TransferButton(
                "Auto-detect", "sparkle.magnifyingglass", false,
                onRun(flow, [](flowns::TransferFlow& run) { run.retry(flowns::ImportSource::autoDetect); }), panel));
            break;
        }
        case flowns::FailureOffer::commitAgain:
            column->addWidget(new TransferButton("Try again", "arrow.clockwise", true,
                                                 onRun(flow, [](flowns::TransferFlow& run) { run.commitAgain(); }),
                                                 panel));
            column->addWidget(
                new TransferButton("Choose another file", "doc.badge.plus", false, actions_.chooseAnotherFile, panel));
            break;
        case flowns::FailureOffer::chooseAnotherFile:
            column->addWidget(
                new TransferButton("Choose another file", "doc.badge.plus", true, actions_.chooseAnotherFile, panel));
            break;
    }
    return panel;
}

void TransferProgressScreen::stepEntrance() {
    if (!panel_ || !fade_) {
        entrance_.stop();
        return;
    }
    const double seconds = double(entranceClock_.elapsed()) / 1000;
    const auto frame = motion::entranceFrame(seconds, kEntranceDistance);
    if (seconds >= motion::kEntranceSeconds || !gate_.live()) {
        entrance_.stop();
        panel_->setGraphicsEffect(nullptr);  // deletes the effect
        fade_ = nullptr;
        panel_->setContentsMargins(0, 0, 0, 0);
        return;
    }
    fade_->setOpacity(frame.opacity);
    panel_->setContentsMargins(0, int(std::round(frame.offset)), 0, 0);
}

void TransferProgressScreen::resizeEvent(QResizeEvent* event) {
    design::Card::resizeEvent(event);
    elideLine();
}

// The file name stays on one line, shortened in the middle when too long.
void TransferProgressScreen::elideLine() {
    const int room = std::max(60, width() - 80 - (lineSymbol_->isHidden() ? 0 : 20));
    line_->setSourceText(line_->fontMetrics().elidedText(lineText_, Qt::ElideMiddle, room));
    line_->setToolTip(lineText_);
}

}  // namespace qv::app::pages::transfer
