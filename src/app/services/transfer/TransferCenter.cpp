#include "app/services/transfer/TransferCenter.h"

#include <QPointer>

#include "app/model/AbandonedWork.h"
#include "app/model/ErrorText.h"
#include "core/cache/ResponseCache.h"
#include "core/net/API.h"
#include "core/net/TransferCalls.h"

namespace qv::app::transfer {

TransferCenter::TransferCenter(QObject* parent) : QObject(parent) {}

TransferCenter::~TransferCenter() = default;

void TransferCenter::setPicking(bool picking) {
    if (picking_ == picking) return;
    picking_ = picking;
    emit pickingChanged();
}

void TransferCenter::setRemoving(std::optional<DataImport> entry) {
    if (removing_ == entry) return;
    removing_ = std::move(entry);
    emit removalChanged();
}

void TransferCenter::setImports(std::vector<DataImport> imports) {
    if (imports_ == imports) return;
    imports_ = std::move(imports);
    emit importsChanged();
}

void TransferCenter::installFlow(std::unique_ptr<TransferFlow> flow) {
    // The old run's files go with it.
    flow_ = std::move(flow);
    emit flowChanged();
}

void TransferCenter::beginImport(const std::filesystem::path& file, ImportSource source) {
    auto flow = std::make_unique<TransferFlow>(TransferFlow::Kind::importData, TransferFlow::Step::uploading);
    flow->setMaxImportBytes(maxBytes_);
    QPointer<TransferCenter> center(this);
    flow->onChanged = [center] {
        if (center) center->reloadImports();
    };
    TransferFlow* run = flow.get();
    installFlow(std::move(flow));
    run->startImport(file, source);
}

void TransferCenter::beginExport() {
    installFlow(std::make_unique<TransferFlow>(TransferFlow::Kind::exportData, TransferFlow::Step::choosing));
}

void TransferCenter::endFlow(bool demo) {
    if (flow_) {
        flow_->cancel();
        installFlow(nullptr);
    }
    loadImports(demo);
}

void TransferCenter::loadImports(bool demo) {
    if (demo) {
        setImports({});
        return;
    }
    reloadImports();
}

void TransferCenter::reloadImports() {
    loads_.start([] { return fetchDataImports(transferAPI()); },
                 [this](DataImportsResponse answer) {
                     maxBytes_ = answer.max_bytes;
                     setImports(std::move(answer.imports));
                 },
                 [](std::exception_ptr) {
                     // The list keeps what it showed; the section says nothing.
                 });
}

void TransferCenter::removeImport(const DataImport& entry) {
    if (removeBusy_) return;
    removing_.reset();
    removeBusy_ = true;
    emit removalChanged();
    const std::int64_t id = entry.id;
    removals_.start(
        reportAbandoned([id] {
            deleteDataImport(transferAPI(), id);
            ResponseCache::clearAll();
        }),
        [this, id] {
            std::vector<DataImport> kept;
            for (const auto& past : imports_)
                if (past.id != id) kept.push_back(past);
            setImports(std::move(kept));
            note_.reset();
            removeBusy_ = false;
            emit removalChanged();
        },
        [this](std::exception_ptr error) {
            note_ = "Could not remove it: " + describeFailure(error);
            removeBusy_ = false;
            emit removalChanged();
        });
}

}  // namespace qv::app::transfer
