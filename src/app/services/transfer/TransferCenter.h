#pragma once
// The state of the settings' "Import & export" section: the run the transfer
// sheet shows, whether the file picker is open, the past imports with the
// server's size limit, the import whose removal waits for a yes, and the note
// of a failed removal. One per settings page; it owns its flow.

#include <QObject>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/Tasks.h"
#include "app/services/transfer/TransferFlow.h"
#include "core/model/Transfer.h"

namespace qv::app::transfer {

class TransferCenter : public QObject {
    Q_OBJECT
public:
    explicit TransferCenter(QObject* parent = nullptr);
    ~TransferCenter() override;

    TransferFlow* flow() const { return flow_.get(); }
    bool picking() const { return picking_; }
    const std::vector<DataImport>& imports() const { return imports_; }
    const std::optional<DataImport>& removing() const { return removing_; }
    bool removeBusy() const { return removeBusy_; }
    const std::optional<std::string>& note() const { return note_; }
    // The server's largest archive, from the last list; absent until known.
    std::optional<double> maxBytes() const { return maxBytes_; }

    void setPicking(bool picking);
    void setRemoving(std::optional<DataImport> entry);
    void setImports(std::vector<DataImport> imports);

    // A new import run of that file, shown at once; replaces any run still set.
    void beginImport(const std::filesystem::path& file, ImportSource source);
    // A new export run on the period chooser; nothing runs until it starts.
    void beginExport();
    // Drops the run (the sheet has cancelled it), then loads the list again.
    void endFlow(bool demo);

    // Fills the list: empty in the demo without asking; failures keep it.
    void loadImports(bool demo);
    // The reload an import run asks for once it has written.
    void reloadImports();
    // Removes one past import; a second call while one runs does nothing.
    void removeImport(const DataImport& entry);

signals:
    void flowChanged();
    void pickingChanged();
    void importsChanged();
    void removalChanged();  // removing, removeBusy or note

private:
    void installFlow(std::unique_ptr<TransferFlow> flow);

    std::unique_ptr<TransferFlow> flow_;
    bool picking_ = false;
    std::vector<DataImport> imports_;
    std::optional<double> maxBytes_;
    std::optional<DataImport> removing_;
    bool removeBusy_ = false;
    std::optional<std::string> note_;
    TaskGroup loads_{this};
    TaskGroup removals_{this};
};

}  // namespace qv::app::transfer
