#include "app/mapview/TileStore.h"

#include <QCoreApplication>
#include <map>

#include "app/design/BackgroundPool.h"
#include "app/mapview/NetworkTileSource.h"

namespace qv::design {

namespace {
constexpr int kMemoryBudgetKiB = 96 * 1024;  // about 380 tiles of 256 × 256

struct SharedStore {
    std::string text;
    std::shared_ptr<TileStore> store;
};
std::map<MapBase, SharedStore>& sharedStores() {
    static std::map<MapBase, SharedStore> stores;
    return stores;
}
// The stores own network managers: they go before the application does.
void dropSharedStores() { sharedStores().clear(); }
}  // namespace

TileStore::TileStore(TileSource* source, QString attribution, QObject* parent)
    : QObject(parent), source_(source), attribution_(std::move(attribution)) {
    source_->setParent(this);
    images_.setMaxCost(kMemoryBudgetKiB);
    connect(source_, &TileSource::tileLoaded, this, [this](const geo::TileKey& key, const QImage& image) {
        pending_.remove(key.packed());
        images_.insert(key.packed(), new QImage(image), int(image.sizeInBytes() / 1024) + 1);
        ++generation_;
        emit tileArrived();
    });
    connect(source_, &TileSource::tileFailed, this, [this](const geo::TileKey& key) {
        const int depth = pending_.take(key.packed());
        failed_.insert(key.packed());
        // The coarser tile stands in for the missing one: ask for it now.
        const auto parentTile = geo::ancestorOf(key, 1);
        if (parentTile && depth < kFallbackLevels) request(parentTile->key, depth + 1);
        ++generation_;
        emit tileArrived();
    });
}

const QImage* TileStore::tile(const geo::TileKey& key) const { return images_.object(key.packed()); }

void TileStore::request(const geo::TileKey& key, int depth) {
    const quint64 id = key.packed();
    if (images_.contains(id) || pending_.contains(id)) return;
    if (failed_.contains(id)) {
        const auto parent = geo::ancestorOf(key, 1);
        if (parent && depth < kFallbackLevels) request(parent->key, depth + 1);
        return;
    }
    pending_.insert(id, depth);
    source_->request(key);
}

void TileStore::want(const std::vector<geo::TileKey>& keys) {
    for (const geo::TileKey& key : keys) request(key);
}

bool TileStore::settled(const geo::TileKey& key, int depth) const {
    const quint64 id = key.packed();
    if (images_.contains(id)) return true;
    if (!failed_.contains(id)) return false;
    const auto parent = geo::ancestorOf(key, 1);
    return !parent || depth >= kFallbackLevels || settled(parent->key, depth + 1);
}

bool TileStore::settled(const std::vector<geo::TileKey>& keys) const {
    for (const geo::TileKey& key : keys)
        if (!settled(key, 0)) return false;
    return true;
}

std::shared_ptr<TileStore> TileStore::forBase(MapBase base) {
    static const bool cleanupInstalled = (qAddPostRoutine(dropSharedStores), true);
    Q_UNUSED(cleanupInstalled);
    auto& stores = sharedStores();
    const std::optional<geo::TileTemplate> tiles = MapSettings::shared().tileTemplate(base);
    if (!tiles) {
        stores.erase(base);
        return nullptr;
    }
    SharedStore& shared = stores[base];
    if (!shared.store || shared.text != tiles->text()) {
        auto cache = std::make_unique<TileDiskCache>(TileDiskCache::directoryFor(*tiles));
        // Old tiles go in the background: a big folder takes a while to walk.
        backgroundPool().start(
            [directory = cache->directory()] { TileDiskCache(directory).pruneOlderThan(TileDiskCache::kPruneAge); });
        shared.text = tiles->text();
        shared.store = std::make_shared<TileStore>(new NetworkTileSource(*tiles, std::move(cache)),
                                                   MapSettings::shared().attribution(base));
    }
    return shared.store;
}

}  // namespace qv::design
