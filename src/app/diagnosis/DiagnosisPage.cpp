#include "app/diagnosis/DiagnosisPage.h"

#include "app/page/PagePlaceholder.h"
#include "app/page/PageRegistry.h"

namespace qv::app::pages {

void registerDiagnosisPage(PageRegistry& registry) {
    PageEntry entry;
    entry.id = QStringLiteral("diagnosis");
    entry.title = QStringLiteral("Diagnosis");
    entry.symbol = QStringLiteral("waveform.path.ecg");
    entry.section = PageSection::main;
    entry.shortcut = QKeySequence(Qt::CTRL | Qt::Key_4);
    registerPlaceholderPage(registry, std::move(entry),
                            QStringLiteral("Battery balance, temperatures, isolation and tyres."));
}

}  // namespace qv::app::pages
